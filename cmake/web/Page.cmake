# The page: pimapp.js and pimapp.wasm, the resource folder packed as pimapp.data, the
# page's own script and files, and the font the desktop draws with, all in build/web/page.
set(page "${CMAKE_BINARY_DIR}/page")
add_executable(pimapp "${CMAKE_SOURCE_DIR}/app/web/WebMain.cpp")
target_link_libraries(pimapp PRIVATE pim_app pim_warnings)
set_target_properties(pimapp PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${page}")
target_link_options(pimapp PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=FS,ENV,callMain
  -lidbfs.js "--preload-file=${CMAKE_SOURCE_DIR}/resources@/resources" --exclude-file=*.py)
file(GLOB page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/app/web/page/*")
set(fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
add_custom_command(OUTPUT "${page}/.copied"
  COMMAND ${CMAKE_COMMAND} -E copy ${page_files} ${fonts} "${page}"
  COMMAND ${CMAKE_COMMAND} -E touch "${page}/.copied"
  DEPENDS ${page_files} VERBATIM)
add_custom_target(pimapp_page ALL DEPENDS "${page}/.copied")
