# The Debian package: cmake --build build --target package makes vornictamsk_<version>_<arch>.deb
# from the install rules. Library dependencies are computed from the binaries (dpkg-shlibdeps);
# what the program loads at run time without linking it is recommended.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vornictamsk)
set(CPACK_PACKAGE_VENDOR "VornicTamsk")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration program for the VornicTamsk 87-key keyboard")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Decide what every key of the VornicTamsk programmable keyboard does on its two layers,
record combinations and macros, set every key's backlight colour, keep profiles in files,
write them into the keyboard and read them back, and update its firmware. The windows speak
English and Simplified Chinese; vornictamsk-cli works on profiles without a display.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "VornicTamsk developers <developers@vornictamsk.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Wayland sessions, Qt's own dialog texts in Chinese, Chinese glyphs, the browser for help.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n, fonts-noto-cjk, xdg-utils")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
