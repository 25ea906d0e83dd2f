# The Debian package: `cpack -G DEB` in a build tree writes quorvex-setup_<version>_<arch>.deb
# with the three programs, the desktop entry, the icon, the manual pages and the AppStream data;
# its library dependencies come from the programs themselves (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvex-setup)
set(CPACK_PACKAGE_VENDOR Quorvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quorvex Setup developers <setup@quorvex.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "configure Quorvex GSM alarm and telemetry units over a serial line")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no binary names them: the platform plugins that show the window, and Qt
# SQL's SQLite driver that the register of units is kept with. (The window's icon is built in as
# pixmaps; the desktop draws the SVG icon itself.)
# libxlsxwriter4: quorvex loads it for an .xlsx report, so dpkg-shlibdeps does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite, libxlsxwriter4")
# The window's faces: Liberation Sans has Arial's metrics; WenQuanYi draws the Chinese texts.
# libqt6sql6-psql: a team's register of units on PostgreSQL.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-liberation, fonts-wqy-microhei, qt6-translations-l10n, libqt6sql6-psql")
# The long description below the summary; CPack indents it and marks the empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quorvex Setup is the desktop tool with which an operator configures a Quorvex
GSM alarm and telemetry unit on a serial port: station number, clock,
passwords, control centres, alarm numbers, analog channels, relays, the alarm
rows and their SMS texts. Site profiles save one unit's settings for the next.

The package also holds quorvex, the same over the command line for scripts and
batches of units, and quorvex-sim, a simulated unit on a pseudo-terminal.")

# What Debian asks of every package's documentation folder.
set(QUORVEX_PACKAGE_DOC ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
get_directory_property(release_date DIRECTORY ${PROJECT_SOURCE_DIR}/data
    DEFINITION QUORVEX_RELEASE_DATE)
string(SUBSTRING "${release_date}" 0 4 QUORVEX_COPYRIGHT_YEAR)
configure_file(${PROJECT_SOURCE_DIR}/data/copyright.in ${PROJECT_BINARY_DIR}/data/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/data/copyright DESTINATION ${QUORVEX_PACKAGE_DOC})

set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/QuorvexPackageFiles.cmake)
set(CPACK_QUORVEX_RELEASE_DATE ${release_date}) # for the changelog (CPack passes CPACK_ names on)

include(CPack)
