# The Debian package: `cpack -G DEB` in a build configured with the prefix it installs to
# (scripts/package). Libraries come from dpkg-shlibdeps; what the program loads at run time
# (QML modules, platform plugins, the font) is named here.
set(CPACK_PACKAGE_NAME korvane)
set(CPACK_PACKAGE_VENDOR Brelvik)
set(CPACK_PACKAGE_VERSION ${KORVANE_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Live network speed in the system tray, speed tests and daily data usage")
set(CPACK_PACKAGE_DESCRIPTION "Korvane shows the live download and upload speed in the system tray and in its
own window, counts each day's data split into Wi-Fi & Ethernet and Mobile, and
runs internet speed tests whose results it keeps.")
set(CPACK_PACKAGE_CONTACT "Brelvik <${KORVANE_SUPPORT_EMAIL}>")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A package is built against one Debian release's libraries: its version says which
# (0.1.0-1~deb12, 0.1.0-1~deb13), so that the two never pass for each other.
cmake_host_system_information(RESULT KORVANE_DISTRO QUERY DISTRIB_INFO)
set(KORVANE_PACKAGE_SUFFIX "" CACHE STRING "Added to the package's Debian revision; empty: ~deb<release> on Debian")
set(package_suffix "${KORVANE_PACKAGE_SUFFIX}")
if(NOT package_suffix AND KORVANE_DISTRO_ID STREQUAL "debian" AND KORVANE_DISTRO_VERSION_ID MATCHES "^[0-9]+$")
  set(package_suffix "~deb${KORVANE_DISTRO_VERSION_ID}")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${KORVANE_BUILD_NUMBER}${package_suffix})
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KORVANE_PRODUCT_WEBSITE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Korvane clears Qt's font cache when its window closes, through Qt's private interface: the
# package holds to the Qt release it was built against, as Debian's own users of it do (the
# virtual package is named qt6-base-private-abi on Debian 13, qt6-base-abi on Debian 12).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qml6-module-qtquick, qml6-module-qtquick-window, qml6-module-qtquick-controls, \
qml6-module-qtquick-templates, qml6-module-qtquick-layouts, qml6-module-qtquick-shapes, \
qml6-module-qtquick-dialogs, qml6-module-qt-labs-folderlistmodel, \
qml6-module-qtqml-workerscript, qt6-qpa-plugins, qt6-wayland, \
fonts-manrope, qt6-base-private-abi (= ${Qt6_VERSION}) | qt6-base-abi (= ${Qt6_VERSION})")
# Qt's own translations: the texts of its dialogs (the file dialog of an export) in the user's
# language beside Korvane's, which the program carries itself.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, qt6-translations-l10n")
# GNOME Shell has no tray of its own: the AppIndicator extension shows Korvane's item in the top
# bar. Suggested, never recommended: it depends on GNOME Shell, which installing Korvane must not
# pull onto a Plasma or Xfce machine.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnome-shell-extension-appindicator")
set(CPACK_STRIP_FILES ON)
include(CPack)
