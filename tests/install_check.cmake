# Installs the built program into a fresh temporary prefix and checks the desktop layout:
# every file where the rules put it, and the launcher and the metainfo accepted by their
# validators. Run by CTest with BUILD_DIR and PREFIX set.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(id org.kvizo.KvizoPractice)
set(expected
  bin/kvizo-practice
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
file(REMOVE_RECURSE "${PREFIX}")
