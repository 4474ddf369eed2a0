# The Debian package: `cpack -G DEB` in the build folder (scripts/package.sh does it all).
# Its dependencies come from the system's shared-library information (dpkg-shlibdeps, in
# Debian's dpkg-dev), so they name exactly the libraries the programs link to.
set(QORVA_MAINTAINER "The QORVA developers <qorva@invalid>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qorva)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The QORVA developers")
set(CPACK_PACKAGE_CONTACT "${QORVA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "emulator of the Goupil G3 microcomputer in its 6809 mode")
# Lines of at most 80 characters, as Debian shows them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "QORVA emulates the Goupil G3 microcomputer in its 6809 mode: a 68B09 processor"
       "exact to the cycle, 1 MiB of banked RAM, the MC6845 80-column text screen, the"
       "keyboard and the K7 tape unit. It carries its own monitor ROM, so it boots with"
       "no file from anywhere else."
       "The package holds the windowed emulator (qorva) with its debugger, the headless"
       "runner (qorva-headless) and a 6809 cross-assembler (qorva-asm).")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION otherosfs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
