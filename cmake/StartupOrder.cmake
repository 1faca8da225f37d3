# The code a start runs, side by side in each library (list: startup-order.txt, written by
# tools/startup-order.sh). The kernel maps the pages around each first touch of a library, so
# that code spread over every part of a library made nearly all of it resident at each start.
# GCC with the gold linker; other tool chains link as before. --rosegment keeps the read-only
# data out of the executable segment, as the default linker does.
include(CheckLinkerFlag)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT KALENDO_SANITIZE AND NOT KALENDO_FUZZ)
  check_linker_flag(CXX "-fuse-ld=gold;LINKER:--rosegment" KALENDO_LINKER_GOLD)
  if(KALENDO_LINKER_GOLD)
    set(_order ${CMAKE_CURRENT_LIST_DIR}/startup-order.txt)
    foreach(_library Kalendo KalendoCore)
      if(TARGET ${_library})
        target_compile_options(${_library} PRIVATE -ffunction-sections)
        target_link_options(${_library} PRIVATE -fuse-ld=gold LINKER:--rosegment
                            LINKER:--section-ordering-file=${_order})
        set_property(TARGET ${_library} APPEND PROPERTY LINK_DEPENDS ${_order})
      endif()
    endforeach()
  endif()
endif()

# The libraries' calls and vtable entries that name their own functions bind inside the library at
# link time, as Qt's own libraries do: a start then looks up 300 symbols fewer (0.55 M
# instructions). Safe because Qt already requires hosts to be position independent, so a function's
# address is the same seen from a host and from the library.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT KALENDO_SANITIZE AND NOT KALENDO_FUZZ)
  foreach(_library Kalendo KalendoCore)
    if(TARGET ${_library})
      target_link_options(${_library} PRIVATE LINKER:-Bsymbolic-functions)
    endif()
  endforeach()
endif()
