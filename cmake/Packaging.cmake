# `make package` (cpack -G DEB in the build folder): a Debian package of the window, its desktop
# files and the licence. The library dependencies come from dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME vorn)
set(CPACK_PACKAGE_VENDOR "The VORN developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Simulator of the VORN water-use quality index")
set(CPACK_PACKAGE_DESCRIPTION "A desktop simulator of a water-use quality index: the stream
qualities, the instantaneous index VORNi, periods recorded by hand or by a
timer, and the period-set index VORNt.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The VORN developers")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# DejaVu Sans stands in for Verdana; Qt's platform plugins are a package that shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-qpa-plugins")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

include(CPack)
