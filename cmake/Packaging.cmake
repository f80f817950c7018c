# The Debian package: `cpack -G DEB` in a build folder packs what
# `cmake --install` puts in place, below /usr (docs/packaging.md).
set(CPACK_PACKAGE_NAME korvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Korvane developers")
set(CPACK_PACKAGE_CONTACT "The Korvane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "screen saver from the Windows 3.1 era, with its configuration dialog")
set(CPACK_PACKAGE_DESCRIPTION
  "Korvane covers the screen with a three-phase flash animation and a looping crackle until a key, a click or a pointer move ends it, optionally behind a password. It runs by itself on the X server's idle timer (korvane --watch), from xautolock or xss-lock, or as an XScreenSaver hack.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps. FreeType and
# fontconfig are opened only when text is first drawn, and SDL (the sound,
# and the displays that are not X11) only when it is first called, so no
# tool sees them: they are named here. The dialogs' faces are the bitmap Helvetica of
# the X font packages (100 and, for the system font, 75 dots an inch);
# without them fontconfig's substitute is drawn. The
# icon theme holds the index that lists the icons' folders.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libfreetype6, libfontconfig1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xfonts-100dpi, xfonts-75dpi, hicolor-icon-theme")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver, xautolock, xss-lock")
include(CPack)
