# What makes the sanitizer build, which the test command builds from scratch, quick.

# Line tables are all the sanitizers' reports need (function, file, line); full debug
# information doubles the objects and the time spent writing them.
option(PIM_FULL_DEBUG_INFO "Full debug information in the sanitizer build, for a debugger" OFF)
if(PIM_SANITIZE AND NOT PIM_FULL_DEBUG_INFO)
  add_compile_options($<$<CONFIG:Debug>:-g1>)
endif()

# The first fast linker the compiler can use: mold, else lld, else the default one (the
# web build has its own, wasm-ld).
include(CheckLinkerFlag)
set(pim_linkers mold lld)
if(EMSCRIPTEN)
  set(pim_linkers "")
endif()
foreach(linker IN LISTS pim_linkers)
  check_linker_flag(CXX "-fuse-ld=${linker}" PIM_LINKER_${linker})
  if(PIM_LINKER_${linker})
    add_link_options("-fuse-ld=${linker}")
    # mold's forked child can hold the output open after the link returns, so running the
    # test executable at once (test discovery) fails now and then with "Text file busy".
    if(linker STREQUAL "mold")
      add_link_options("-Wl,--no-fork")
    endif()
    break()
  endif()
endforeach()

check_linker_flag(CXX "-no-pie" PIM_LINK_NO_PIE)

# Headers parsed over and over, precompiled once and reused by every target of a kind:
# the standard headers most library files include (pim_library), and GoogleTest,
# GoogleMock and simdjson for the tests (pim_test_executable). They come first in every
# file of those targets. Off, a missing include shows. The fuzz build gives some
# libraries flags of their own, which a shared precompiled header cannot serve.
option(PIM_PRECOMPILE "Precompiled headers shared by the libraries and by the tests" ON)
if(PIM_FUZZ)
  set(PIM_PRECOMPILE OFF)
endif()
set(PIM_LIBRARY_PRECOMPILED <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory>
    <optional> <set> <stdexcept> <string> <string_view> <utility> <vector>)
set(PIM_TEST_PRECOMPILED <gtest/gtest.h> <gmock/gmock.h> <simdjson.h>)
# Test files compiled together, where a folder's files allow it: each batch parses
# the shared headers and instantiates the shared templates once.
set(PIM_TEST_UNITY_BATCH 8 CACHE STRING "Test files per unity batch (0: no unity builds)")
set(PIM_UNITY_BATCH 8 CACHE STRING "Library files per unity batch (0: no unity builds)")
