# The web build's C and C++ libraries, compiled with emcc from Debian's source packages
# (scripts/web-sources.sh) under the names the desktop build finds them by. Their own
# build systems are not run: each is a handful of files, and none needs a configure step
# on this one target.
set(PIM_WEB_SOURCES "${CMAKE_SOURCE_DIR}/build/web-sources" CACHE PATH "Unpacked source packages")
if(NOT EXISTS "${PIM_WEB_SOURCES}/.complete")
  message(FATAL_ERROR "No library sources in ${PIM_WEB_SOURCES}: run scripts/web-sources.sh")
endif()
enable_language(C)
set(src "${PIM_WEB_SOURCES}")
set(generated "${CMAKE_BINARY_DIR}/web-generated")
file(MAKE_DIRECTORY "${generated}/png" "${generated}/ogg/ogg")

function(pim_web_c_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;INCLUDES" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} SYSTEM PUBLIC ${ARG_INCLUDES})
  target_compile_options(${name} PRIVATE -w -O2)
endfunction()

pim_web_c_library(pim_web_simdjson SOURCES "${src}/simdjson/singleheader/simdjson.cpp"
  INCLUDES "${src}/simdjson/singleheader")
add_library(simdjson::simdjson ALIAS pim_web_simdjson)

pim_web_c_library(pim_web_pugixml SOURCES "${src}/pugixml/src/pugixml.cpp" INCLUDES "${src}/pugixml/src")
add_library(pugixml::pugixml ALIAS pim_web_pugixml)

set(zlib_files adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate
    inftrees trees uncompr zutil)
list(TRANSFORM zlib_files PREPEND "${src}/zlib/")
list(TRANSFORM zlib_files APPEND ".c")
pim_web_c_library(pim_web_zlib SOURCES ${zlib_files} INCLUDES "${src}/zlib")
target_compile_definitions(pim_web_zlib PRIVATE HAVE_UNISTD_H)

file(COPY_FILE "${src}/libpng/scripts/pnglibconf.h.prebuilt" "${generated}/png/pnglibconf.h" ONLY_IF_DIFFERENT)
set(png_files png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio
    pngwrite pngwtran pngwutil)
list(TRANSFORM png_files PREPEND "${src}/libpng/")
list(TRANSFORM png_files APPEND ".c")
pim_web_c_library(pim_web_png SOURCES ${png_files} INCLUDES "${src}/libpng" "${generated}/png")
target_compile_definitions(pim_web_png PRIVATE PNG_ARM_NEON_OPT=0)
target_link_libraries(pim_web_png PUBLIC pim_web_zlib)
add_library(PNG::PNG ALIAS pim_web_png)

file(WRITE "${generated}/ogg/ogg/config_types.h.new"
  "#pragma once\n#include <stdint.h>\ntypedef int16_t ogg_int16_t;\ntypedef uint16_t ogg_uint16_t;\n"
  "typedef int32_t ogg_int32_t;\ntypedef uint32_t ogg_uint32_t;\ntypedef int64_t ogg_int64_t;\n"
  "typedef uint64_t ogg_uint64_t;\n")
file(COPY_FILE "${generated}/ogg/ogg/config_types.h.new" "${generated}/ogg/ogg/config_types.h" ONLY_IF_DIFFERENT)
pim_web_c_library(pim_web_ogg SOURCES "${src}/libogg/src/bitwise.c" "${src}/libogg/src/framing.c"
  INCLUDES "${src}/libogg/include" "${generated}/ogg")

set(vorbis_files mdct smallft block envelope window lsp lpc analysis synthesis psy info floor1 floor0 res0
    mapping0 registry codebook sharedbook lookup bitrate vorbisfile vorbisenc)
list(TRANSFORM vorbis_files PREPEND "${src}/libvorbis/lib/")
list(TRANSFORM vorbis_files APPEND ".c")
pim_web_c_library(pim_web_vorbis SOURCES ${vorbis_files} INCLUDES "${src}/libvorbis/include")
target_include_directories(pim_web_vorbis PRIVATE "${src}/libvorbis/lib")
target_link_libraries(pim_web_vorbis PUBLIC pim_web_ogg)
