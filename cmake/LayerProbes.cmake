# The include rule, tested (layer_includes): each probe is one source compiled exactly as a source
# of the given library is (its include directories, definitions and options, its dependencies'
# included), built only by the test. A probe with MISSING must fail to compile because the compiler
# cannot find that header; one without must compile, so that a probe failing for another reason
# (a broken include root, a wrong flag) fails the test instead of passing it.
set(KVIZO_LAYER_PROBES)
function(kvizo_layer_probe name library)
  cmake_parse_arguments(PARSE_ARGV 2 probe "" "MISSING" "")
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/cmake/probes/${name}.cpp)
  target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${name} PRIVATE $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
  target_compile_options(${name} PRIVATE $<TARGET_PROPERTY:${library},COMPILE_OPTIONS>)
  # Qt's headers want position-independent code, as in the libraries.
  target_link_libraries(${name} PRIVATE Qt6::Core)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  set(KVIZO_LAYER_PROBES ${KVIZO_LAYER_PROBES} "${name}=${probe_MISSING}" PARENT_SCOPE)
endfunction()

kvizo_layer_probe(probe_model_allowed kvizo_model)
kvizo_layer_probe(probe_model_widgets kvizo_model MISSING platform/widgets/Dialogs.h)
kvizo_layer_probe(probe_model_sheet kvizo_model MISSING sheet/FrmInput.h)
kvizo_layer_probe(probe_core_allowed kvizo_platform_core)
kvizo_layer_probe(probe_core_widgets kvizo_platform_core MISSING platform/widgets/Form.h)
kvizo_layer_probe(probe_core_model kvizo_platform_core MISSING model/TestFormat.h)
kvizo_layer_probe(probe_results_allowed kvizo_results)
kvizo_layer_probe(probe_results_sheet kvizo_results MISSING sheet/FrmInput.h)

add_test(NAME layer_includes COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
         "-DPROBES=${KVIZO_LAYER_PROBES}" -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/layer_includes.cmake)
set_tests_properties(layer_includes PROPERTIES TIMEOUT 300)
