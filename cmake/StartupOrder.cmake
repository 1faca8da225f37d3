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
