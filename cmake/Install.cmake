# Install rules (the Linux desktop layout) and the Debian package built from them.
include(GNUInstallDirs)

set(KVIZO_APP_ID org.kvizo.KvizoPractice)
set(KVIZO_LINUX ${CMAKE_CURRENT_SOURCE_DIR}/resources/linux)

install(TARGETS kvizo-practice RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The print module, where the program looks for it: lib/kvizo-practice beside its bin/
# (platform/widgets/PrintModule.h), whatever the system's library folder is called.
install(TARGETS kvizo-print LIBRARY DESTINATION lib/kvizo-practice)
install(FILES ${KVIZO_LINUX}/${KVIZO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KVIZO_LINUX}/${KVIZO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/resources/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME ${KVIZO_APP_ID}.png)
install(FILES ${KVIZO_LINUX}/${KVIZO_APP_ID}-128.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME ${KVIZO_APP_ID}.png)
install(FILES ${KVIZO_LINUX}/${KVIZO_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The program recognises an installed copy by this folder beside its bin/ (platform/core/Paths.cpp).
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/resources/manual2.mht DESTINATION ${CMAKE_INSTALL_DATADIR}/kvizo-practice)
install(FILES ${KVIZO_LINUX}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian wants the change log compressed, byte for byte the same on every build.
set(KVIZO_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${KVIZO_CHANGELOG_GZ}
  COMMAND gzip -9n -c ${KVIZO_LINUX}/changelog > ${KVIZO_CHANGELOG_GZ}
  DEPENDS ${KVIZO_LINUX}/changelog VERBATIM)
add_custom_target(kvizo_changelog ALL DEPENDS ${KVIZO_CHANGELOG_GZ})
add_dependencies(kvizo-practice kvizo_changelog)
install(FILES ${KVIZO_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual page, compressed the same way.
set(KVIZO_MANPAGE_GZ ${CMAKE_BINARY_DIR}/kvizo-practice.1.gz)
add_custom_command(OUTPUT ${KVIZO_MANPAGE_GZ}
  COMMAND gzip -9n -c ${KVIZO_LINUX}/kvizo-practice.1 > ${KVIZO_MANPAGE_GZ}
  DEPENDS ${KVIZO_LINUX}/kvizo-practice.1 VERBATIM)
add_custom_target(kvizo_manpage ALL DEPENDS ${KVIZO_MANPAGE_GZ})
add_dependencies(kvizo-practice kvizo_manpage)
install(FILES ${KVIZO_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Packaging needs the program only, not the tests, benchmarks and fuzz targets.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kvizo-practice)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "KVIZO PRACTICE Project")
set(CPACK_PACKAGE_CONTACT "KVIZO PRACTICE Project <kvizo-practice@kvizo.example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack indents the lines after the first and turns the empty line into Debian's " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "practice companion for the KVIZO English test
Keep one answer file per practice test of the 200-question multiple-choice
KVIZO English test, mark the answers on the on-screen answer sheet, flag the
questions you are unsure of and enter the workbook's answer key: the program
grades every answer, tallies each page and part, and prints the results.

The interface is Japanese.")
# Qt's own libraries come from the executable's links; the fonts, Qt's Japanese texts and the
# display plugin are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-ipafont-gothic, fonts-ipafont-mincho")
# Japanese titles are typed through an input method; ibus works through Qt's own plugin. On a
# Wayland desktop the Wayland plugin makes the program a native client, like the rest of the
# desktop, rather than an X11 one in some sessions and a Wayland one in others. The recording's
# player loads libmpv when it is first used, and without it says which package to install; the
# rest of the program never needs it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fcitx5-frontend-qt6, qt6-wayland, libmpv2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
