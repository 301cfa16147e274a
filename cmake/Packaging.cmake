# `make package` (cpack -G DEB in the build folder): a Debian package of the window, its desktop
# files, its manual page, its changelog and the licence. The library dependencies come from
# dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME vorn)
set(CPACK_PACKAGE_VENDOR "The VORN developers")
set(CPACK_PACKAGE_CONTACT "The VORN developers <dev@vorn.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Simulator of the VORN water-use quality index")
set(CPACK_PACKAGE_DESCRIPTION "A desktop simulator of a water-use quality index: the stream
qualities, the instantaneous index VORNi, periods recorded by hand or by a
timer, and the period-set index VORNt.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# DejaVu Sans stands in for Verdana; Qt's platform plugins and Qt's own Portuguese texts are
# packages that shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

# The manual page vorn(1) and the changelog, compressed as Debian wants them (-n: no time stamp,
# so that the same sources give the same package).
configure_file(${PROJECT_SOURCE_DIR}/docs/vorn.1.in ${CMAKE_CURRENT_BINARY_DIR}/vorn.1 @ONLY)
set(vorn_man_page ${CMAKE_CURRENT_BINARY_DIR}/vorn.1.gz)
set(vorn_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${vorn_man_page}
  COMMAND gzip -9n -c ${CMAKE_CURRENT_BINARY_DIR}/vorn.1 > ${vorn_man_page}
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/vorn.1)
add_custom_command(OUTPUT ${vorn_changelog}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${vorn_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(vorn_package_docs ALL DEPENDS ${vorn_man_page} ${vorn_changelog})
install(FILES ${vorn_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${vorn_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)

# The package as a maintainer checks it: lintian-clean, its AppStream file valid (skipped where
# lintian or appstreamcli is not installed).
if(BUILD_TESTING)
  add_test(NAME package_deb_lintian_clean
    COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/check-package.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package_deb_lintian_clean PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
