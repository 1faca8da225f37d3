# Install and package: library, headers, CMake package config and pkg-config file.
include(CMakePackageConfigHelpers)

set(KALENDO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Kalendo)

install(TARGETS Kalendo EXPORT KalendoTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/Kalendo)

foreach(dir ${KALENDO_PARTS})
  install(DIRECTORY ${dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/Kalendo/${dir}
    FILES_MATCHING PATTERN "*.h" PATTERN "*_p.h" EXCLUDE)
endforeach()
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/kalendo_export.h ${CMAKE_CURRENT_BINARY_DIR}/kalendo_version.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/Kalendo)

install(EXPORT KalendoTargets NAMESPACE Kalendo:: DESTINATION ${KALENDO_CMAKE_DIR})
configure_package_config_file(cmake/KalendoConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/KalendoConfig.cmake
  INSTALL_DESTINATION ${KALENDO_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/KalendoConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/KalendoConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/KalendoConfigVersion.cmake
  DESTINATION ${KALENDO_CMAKE_DIR})

configure_file(cmake/kalendo.pc.in ${CMAKE_CURRENT_BINARY_DIR}/kalendo.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/kalendo.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
