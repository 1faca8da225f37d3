# The library's catalogs: translations/kalendo_<language>.ts, one for each
# entry of KALENDO_LANGUAGES. Their .qm files are compiled into KalendoCore as
# resources (:/kalendo/translations), so both front ends find them wherever they
# are loaded from, and are installed beside them for other tools.
#
#   cmake --build build --target update_translations
# runs lupdate over the sources and refreshes every catalog; a new language's
# catalog is created by the same command after its code is added to the list.
find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)

set(KALENDO_TS_FILES)
foreach(lang ${KALENDO_LANGUAGES})
  list(APPEND KALENDO_TS_FILES ${PROJECT_SOURCE_DIR}/translations/kalendo_${lang}.ts)
endforeach()

qt_add_lrelease(KalendoCore TS_FILES ${KALENDO_TS_FILES} QM_FILES_OUTPUT_VARIABLE KALENDO_QM_FILES)
qt_add_resources(KalendoCore kalendo_translations PREFIX /kalendo/translations BASE ${CMAKE_CURRENT_BINARY_DIR}
  FILES ${KALENDO_QM_FILES})
install(FILES ${KALENDO_QM_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/kalendo/translations)

# Every folder whose texts a user sees; -locations none keeps the catalogs free of line-number churn.
set(KALENDO_TR_SOURCES about calendar core demo designer picker platform proppage quick)
add_custom_target(update_translations
  COMMAND Qt6::lupdate -I ${PROJECT_SOURCE_DIR} -no-obsolete -locations none -silent ${KALENDO_TR_SOURCES} -ts ${KALENDO_TS_FILES}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Refreshing the catalogs from the sources"
  VERBATIM)

if(BUILD_TESTING)
  add_test(NAME translations/complete
    COMMAND ${PROJECT_SOURCE_DIR}/tools/check-translations.sh $<TARGET_FILE:Qt6::lupdate> ${KALENDO_TR_SOURCES})
  set_tests_properties(translations/complete PROPERTIES TIMEOUT 120)
endif()
