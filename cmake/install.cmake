# Install and package: library, headers, CMake package config and pkg-config file.
include(CMakePackageConfigHelpers)

set(KALENDO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Kalendo)

# Installed side by side in <libdir>: each library finds the others there, so a plugin loaded from
# Qt's plugin or QML folder of a prefix outside the linker's search path resolves the whole chain.
foreach(_library Kalendo KalendoQuick)
  if(TARGET ${_library})
    set_property(TARGET ${_library} PROPERTY INSTALL_RPATH "$ORIGIN")
  endif()
endforeach()

# One export set per component, so a Core-only host needs no Qt Widgets.
install(TARGETS KalendoCore EXPORT KalendoCoreTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS Kalendo EXPORT KalendoTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The public headers only, side by side: hosts write <Kalendo/hvDatePicker.h>.
get_property(_public_headers GLOBAL PROPERTY KALENDO_PUBLIC_HEADERS)
install(FILES ${_public_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/Kalendo)

install(EXPORT KalendoCoreTargets NAMESPACE Kalendo:: DESTINATION ${KALENDO_CMAKE_DIR})
install(EXPORT KalendoTargets NAMESPACE Kalendo:: DESTINATION ${KALENDO_CMAKE_DIR})
if(TARGET KalendoQuick)
  install(EXPORT KalendoQuickTargets NAMESPACE Kalendo:: DESTINATION ${KALENDO_CMAKE_DIR})
endif()
configure_package_config_file(cmake/KalendoConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/KalendoConfig.cmake
  INSTALL_DESTINATION ${KALENDO_CMAKE_DIR}
  PATH_VARS KALENDO_QML_DIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/KalendoConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/KalendoConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/KalendoConfigVersion.cmake
  DESTINATION ${KALENDO_CMAKE_DIR})

# The .pc file finds the prefix from its own place, so an install with --prefix or DESTDIR works too.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(KALENDO_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH _pc_to_prefix /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
  string(REGEX REPLACE "/$" "" _pc_to_prefix "${_pc_to_prefix}")
  set(KALENDO_PC_PREFIX "\${pcfiledir}/${_pc_to_prefix}")
endif()
# kalendo.pc is the Widgets library (kalendo-widgets.pc the same), kalendo-core.pc and kalendo-quick.pc the others.
set(_pc_files kalendo-core kalendo)
if(TARGET KalendoQuick)
  list(APPEND _pc_files kalendo-quick)
endif()
foreach(pc ${_pc_files})
  configure_file(cmake/${pc}.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/kalendo.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig RENAME kalendo-widgets.pc)
