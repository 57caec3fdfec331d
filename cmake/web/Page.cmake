# The game as a page: dressup-st.js/.wasm (one thread) or dressup-mt.js/.wasm (threads; the page
# must be cross-origin isolated). scripts/web lays out the page around them.
set(_web "${CMAKE_SOURCE_DIR}/cmake/web")
if(DRESSUP_WEB_THREADS)
  set(_variant mt)
else()
  set(_variant st)
endif()
set_target_properties(dressup PROPERTIES OUTPUT_NAME "dressup-${_variant}" SUFFIX ".js")
target_link_options(dressup PRIVATE
  -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sENVIRONMENT=web,worker -sEXIT_RUNTIME=0 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','UTF8ToString','addRunDependency','removeRunDependency']"
  --js-library "${_web}/sdl-helpers.js" --pre-js "${_web}/page.js")
if(DRESSUP_WEB_THREADS)
  # Started before main: a thread beyond the pool starts only when the main thread yields.
  target_link_options(dressup PRIVATE -sPTHREAD_POOL_SIZE=4)
endif()
option(DRESSUP_WEB_NAMES "Keep the function names for the debugger's stacks" OFF)
if(DRESSUP_WEB_NAMES)
  target_link_options(dressup PRIVATE --profiling-funcs)
endif()
set_property(TARGET dressup APPEND PROPERTY LINK_DEPENDS "${_web}/page.js" "${_web}/sdl-helpers.js")
