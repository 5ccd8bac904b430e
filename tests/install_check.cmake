# Installs the built program into a fresh temporary prefix and checks the desktop layout:
# every file where the rules put it, and the launcher and the metainfo accepted by their
# validators; then builds the Debian package from the same rules and checks its control
# fields. Run by CTest with BUILD_DIR, PREFIX and CPACK set.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(id org.kvizo.KvizoPractice)
set(expected
  bin/kvizo-practice
  lib/kvizo-practice/kvizo-print.so
  share/applications/${id}.desktop
  share/metainfo/${id}.metainfo.xml
  share/icons/hicolor/32x32/apps/${id}.png
  share/icons/hicolor/128x128/apps/${id}.png
  share/icons/hicolor/scalable/apps/${id}.svg
  share/kvizo-practice/manual2.mht
  share/doc/kvizo-practice/copyright
  share/doc/kvizo-practice/changelog.gz
  share/man/man1/kvizo-practice.1.gz)
foreach(path IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
# Nothing else: tests, benchmarks and build files stay out of an installation.
file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed files differ from the expected ones:\n${installed}")
endif()
if(NOT IS_DIRECTORY "${PREFIX}/share/kvizo-practice" OR IS_SYMLINK "${PREFIX}/bin/kvizo-practice")
  message(FATAL_ERROR "the installed layout is not the one the program recognises")
endif()

# Qt's print support is the print module's, loaded from beside bin/ on the first print: the
# program itself does not link it, so that starting it never loads it.
foreach(binary bin/kvizo-practice lib/kvizo-practice/kvizo-print.so)
  execute_process(COMMAND readelf -d "${PREFIX}/${binary}" RESULT_VARIABLE result OUTPUT_VARIABLE dynamic ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "readelf ${binary} failed:\n${error}")
  endif()
  if(dynamic MATCHES "NEEDED[^\n]*libQt6PrintSupport")
    list(APPEND linking ${binary})
  endif()
endforeach()
if(NOT linking STREQUAL "lib/kvizo-practice/kvizo-print.so")
  message(FATAL_ERROR "Qt's print support must be linked by the print module alone; linked by: ${linking}")
endif()

foreach(check
    "desktop-file-validate;${PREFIX}/share/applications/${id}.desktop"
    "appstreamcli;validate;--no-net;--explain;${PREFIX}/share/metainfo/${id}.metainfo.xml")
  execute_process(COMMAND ${check} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  message(STATUS "${check}: ${result}\n${output}")
  if(NOT result EQUAL 0 OR output MATCHES "(^|\n)(E|W): ")
    message(FATAL_ERROR "${check} did not pass")
  endif()
endforeach()

# The desktop entry names the icon and the executable that were installed.
file(READ "${PREFIX}/share/applications/${id}.desktop" entry)
if(NOT entry MATCHES "\nIcon=${id}\n" OR NOT entry MATCHES "\nExec=kvizo-practice\n"
   OR NOT entry MATCHES "\nName\\[ja\\]=" OR NOT entry MATCHES "\nComment\\[ja\\]=" OR NOT entry MATCHES "Education;")
  message(FATAL_ERROR "the desktop entry lacks its icon, command, Japanese texts or category")
endif()

# One licence, said alike by the metainfo and the package's copyright file.
file(READ "${PREFIX}/share/metainfo/${id}.metainfo.xml" metainfo)
file(READ "${PREFIX}/share/doc/kvizo-practice/copyright" copyright)
if(NOT metainfo MATCHES "<project_license>GPL-3\\.0-or-later</project_license>"
   OR NOT copyright MATCHES "\nFiles: \\*\nCopyright: [^\n]+\nLicense: GPL-3\\+\n"
   OR NOT copyright MATCHES "/usr/share/common-licenses/GPL-3")
  message(FATAL_ERROR "the metainfo and the copyright file do not both say GPL-3.0-or-later")
endif()
file(REMOVE_RECURSE "${PREFIX}")

# The package. Its libraries' dependencies (dpkg-shlibdeps) are left out: they come from the
# executable's links, not from the rules checked here.
set(package_dir "${PREFIX}-package")
file(REMOVE_RECURSE "${package_dir}")
execute_process(COMMAND "${CPACK}" --config "${BUILD_DIR}/CPackConfig.cmake" -G DEB -B "${package_dir}"
                -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB deb "${package_dir}/*.deb")
if(NOT result EQUAL 0 OR NOT deb)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
execute_process(COMMAND dpkg-deb --field "${deb}" Depends Recommends
                RESULT_VARIABLE result OUTPUT_VARIABLE fields ERROR_VARIABLE error)
message(STATUS "${fields}")
string(REGEX MATCH "Depends: [^\n]*" depends "${fields}")
string(REGEX MATCH "Recommends: [^\n]*" recommends "${fields}")
# The recording's player loads libmpv when first used and says what to install without it: the
# package recommends it, and installs without it.
if(NOT result EQUAL 0 OR NOT recommends MATCHES "[ ,]libmpv2(,|$)" OR depends MATCHES "libmpv")
  message(FATAL_ERROR "the package does not recommend libmpv2 (or depends on it):\n${fields}${error}")
endif()
file(REMOVE_RECURSE "${package_dir}")
