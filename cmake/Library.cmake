# Every library exports only its own folders: each gets an include root of its own in the
# build tree, holding one link per folder (include/<target>/platform/json -> the source
# folder), so a header of a library that a target does not link is not found.
function(pim_export target)
  cmake_parse_arguments(ARG "" "BASE" "FOLDERS" ${ARGN})
  if(NOT ARG_BASE)
    set(ARG_BASE "${CMAKE_SOURCE_DIR}")
  endif()
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  # Links are made afresh, so a folder that moved to another library leaves this one.
  file(REMOVE_RECURSE "${root}")
  foreach(folder IN LISTS ARG_FOLDERS)
    get_filename_component(parent "${root}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${ARG_BASE}/${folder}" "${root}/${folder}" SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()

# A target that only precompiles `headers` for others to reuse (REUSE_FROM): compiled
# with the flags its users share, or the compiler refuses the result. SDL's flags define
# _REENTRANT (as -pthread does; nothing here changes with it): every user defines it, so
# one set of precompiled headers serves all of them.
function(pim_precompiled_target name)
  cmake_parse_arguments(ARG "" "" "HEADERS;LIBS" ${ARGN})
  if(NOT PIM_PRECOMPILE OR TARGET ${name})
    return()
  endif()
  set(source "${CMAKE_BINARY_DIR}/${name}.cpp")
  if(NOT EXISTS "${source}")
    file(WRITE "${source}" "")
  endif()
  add_library(${name} OBJECT "${source}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} pim_warnings)
  target_compile_definitions(${name} PRIVATE _REENTRANT)
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# `target` compiles with the precompiled headers of `pch`.
function(pim_reuse_precompiled target pch)
  if(PIM_PRECOMPILE)
    target_compile_definitions(${target} PRIVATE _REENTRANT)
    target_precompile_headers(${target} REUSE_FROM ${pch})
  endif()
endfunction()

# `target` compiles its files `batch` at a time (none for 0). Included into a batch, a
# source file counts as a header to GCC, which then warns about what its anonymous
# namespaces give to fixtures and coroutine frames.
function(pim_unity target batch)
  if(batch GREATER 0)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# A static library of the given .cpp files, or a header-only one when there are none.
function(pim_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    pim_unity(${name} ${PIM_UNITY_BATCH})
    target_link_libraries(${name} PRIVATE pim_warnings ${ARG_PRIVATE_DEPS} PUBLIC ${ARG_DEPS})
    pim_precompiled_target(pim_library_pch HEADERS ${PIM_LIBRARY_PRECOMPILED})
    pim_reuse_precompiled(${name} pim_library_pch)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One library target per top-level source folder; the folder's own files are globbed so
# that a new class pair needs no CMake edit. Dependencies are named explicitly by each folder.
function(pim_folder_library name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  pim_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS} PRIVATE_DEPS ${ARG_PRIVATE_DEPS})
  file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  pim_export(${name} FOLDERS ${folder})
endfunction()

# One library target per layer of platform/: the modules are folders of platform/
# (platform/json, platform/backends/null, ...), each globbed without its subfolders.
function(pim_layer_library name)
  cmake_parse_arguments(ARG "" "" "MODULES;DEPS;PRIVATE_DEPS" ${ARGN})
  set(sources "")
  set(folders "")
  foreach(module IN LISTS ARG_MODULES)
    file(GLOB module_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/platform/${module}/*.cpp")
    # The files of one build only (the desktop's or the web's, platform/CMakeLists.txt).
    if(PIM_LEFT_OUT)
      list(FILTER module_sources EXCLUDE REGEX "${PIM_LEFT_OUT}")
    endif()
    list(APPEND sources ${module_sources})
    list(APPEND folders "platform/${module}")
  endforeach()
  pim_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS} PRIVATE_DEPS ${ARG_PRIVATE_DEPS})
  pim_export(${name} FOLDERS ${folders})
  # For the layer's tests (tests/platform/<module>/).
  set_property(GLOBAL PROPERTY PIM_LAYER_MODULES_${name} ${ARG_MODULES})
endfunction()

# A test executable. Its files are compiled in unity batches, so two of them may not
# give the same name to different things in their anonymous namespaces.
function(pim_test_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} pim_test_support GTest::gtest_main GTest::gmock pim_warnings)
  pim_precompiled_target(pim_test_pch HEADERS ${PIM_TEST_PRECOMPILED}
                         LIBS pim_test_support GTest::gtest_main GTest::gmock)
  pim_reuse_precompiled(${name} pim_test_pch)
  # Process start-up is most of a short test's time under the sanitizers, and a
  # position-independent executable spends it on relocations.
  if(PIM_LINK_NO_PIE)
    target_link_options(${name} PRIVATE -no-pie)
  endif()
  pim_unity(${name} ${PIM_TEST_UNITY_BATCH})
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# A test executable per source folder, mirroring it.
function(pim_folder_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  pim_test_executable(${name} SOURCES ${sources} LIBS ${ARG_LIBS})
endfunction()

# A test executable per layer of platform/ (pim_devices -> devices_tests), of the
# layer's module folders under tests/platform/.
function(pim_layer_tests layer)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  get_property(modules GLOBAL PROPERTY PIM_LAYER_MODULES_${layer})
  set(sources "")
  foreach(module IN LISTS modules)
    file(GLOB module_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${module}/*.cpp")
    list(APPEND sources ${module_sources})
  endforeach()
  string(REGEX REPLACE "^pim_" "" name "${layer}")
  pim_test_executable(${name}_tests SOURCES ${sources} LIBS ${layer} ${ARG_LIBS})
endfunction()
