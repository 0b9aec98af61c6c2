# The web build: emcmake cmake -S . -B build/web (scripts/run-web.sh). No tests, benchmarks
# or service here; the browser tests drive the page from outside (tests/browser/).
set(PIM_TESTS OFF CACHE BOOL "" FORCE)
set(PIM_BENCH OFF CACHE BOOL "" FORCE)
set(PIM_FUZZ OFF CACHE BOOL "" FORCE)
set(PIM_PRECOMPILE OFF CACHE BOOL "" FORCE)
# -O2: what the test command adds on two cores stays smaller than at -O3 (-O1 saves under
# a tenth more and grows the download).
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web/include")
# Coroutines hand over by tail calls, and errors are thrown as WebAssembly exceptions:
# both run in the browsers we aim at (and neither is emulated in JavaScript).
add_compile_options(-Wno-deprecated-experimental-coroutine -mtail-call -fwasm-exceptions
  "SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/web/include/pim_web_compat.h")
add_link_options(-mtail-call -fwasm-exceptions)
include(cmake/web/Libraries.cmake)
# emcc's JavaScript optimizer needs Debian's acorn (node-acorn), which a Node.js other
# than Debian's does not look for.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
