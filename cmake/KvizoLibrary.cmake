# kvizo_folder_library(<target>): the static library of the folder whose CMakeLists.txt calls it,
# made of every source and header in that folder (a file added there is built into it after the
# next configure, which the glob triggers by itself).
#
# Its headers are included by their module path ("model/FrmInfo.h", "platform/core/Paths.h"). For
# that the library gets an include root of its own in the build tree holding one symbolic link,
# named by the folder's path under src/, to the folder; the root is PUBLIC, so the library and
# those that link it see the folder, and nothing else does. There is no include path to src/
# itself: an include of a folder whose library is not linked is "No such file or directory".
set(KVIZO_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

function(kvizo_folder_library target)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${sources})
  # The compiler settings reach every dependant too: the tests, benchmarks and fuzz targets.
  target_link_libraries(${target} PUBLIC kvizo_options)

  file(RELATIVE_PATH module ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${KVIZO_INCLUDE_ROOT}/${target})
  get_filename_component(parent ${root}/${module} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${module} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
