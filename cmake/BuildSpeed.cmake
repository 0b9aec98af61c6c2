# What makes the sanitizer build, which the test command builds from scratch, quick.

# Line tables are all the sanitizers' reports need (function, file, line); full debug
# information doubles the objects and the time spent writing them.
option(PIM_FULL_DEBUG_INFO "Full debug information in the sanitizer build, for a debugger" OFF)
if(PIM_SANITIZE AND NOT PIM_FULL_DEBUG_INFO)
  add_compile_options($<$<CONFIG:Debug>:-g1>)
endif()

# The first fast linker the compiler can use: mold, else lld, else the default one.
include(CheckLinkerFlag)
foreach(linker IN ITEMS mold lld)
  check_linker_flag(CXX "-fuse-ld=${linker}" PIM_LINKER_${linker})
  if(PIM_LINKER_${linker})
    add_link_options("-fuse-ld=${linker}")
    break()
  endif()
endforeach()

# Headers that every test parses, precompiled once for all test executables
# (pim_test_executable reuses them). They come first in every test file.
set(PIM_TEST_PRECOMPILED <gtest/gtest.h> <gmock/gmock.h> <simdjson.h>)
# Test files compiled together, where a folder's files allow it: each batch parses
# the shared headers and instantiates the shared templates once.
set(PIM_TEST_UNITY_BATCH 8 CACHE STRING "Test files per unity batch (0: no unity builds)")
