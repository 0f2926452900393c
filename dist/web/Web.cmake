# The game for the browser, built by emscripten against the libraries scripts/web built for
# wasm. Makes twinguard.js, twinguard.wasm and twinguard.data (the data, preloaded), and
# scene_bench the same way.
set(TWINGUARD_WEB_LIBS "" CACHE PATH "The libraries built for wasm: include/ and lib/")
set(TWINGUARD_WEB_DATA "" CACHE PATH "The game's generated data directory")
if(NOT TWINGUARD_WEB_LIBS OR NOT TWINGUARD_WEB_DATA)
  message(FATAL_ERROR "The browser's build needs TWINGUARD_WEB_LIBS and TWINGUARD_WEB_DATA")
endif()

target_include_directories(twinguard_core PUBLIC ${TWINGUARD_WEB_LIBS}/include)
set(WEB_LIB ${TWINGUARD_WEB_LIBS}/lib)
target_link_libraries(twinguard_core PUBLIC
  ${WEB_LIB}/liballegro_monolith-static.a ${WEB_LIB}/libSDL2.a ${WEB_LIB}/libvorbisfile.a
  ${WEB_LIB}/libvorbis.a ${WEB_LIB}/libogg.a ${WEB_LIB}/libpng16.a ${WEB_LIB}/libz.a)

# SDL's JavaScript needs two of emscripten's library functions that only its own SDL port
# asks for; CMake would mangle their '$', so they are named in a file.
file(WRITE ${CMAKE_BINARY_DIR}/web-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")

# The game's loop blocks, as on the desktop: ASYNCIFY lets its rests and flips yield to the
# browser. The page starts it on the player's first click or key (noInitialRun), which lets
# sound play; its end (GAME EXIT, or a fatal error's exit status) reaches the page's onExit.
set(WEB_LINK_OPTIONS
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sFULL_ES2=1 -sEXIT_RUNTIME=1
  -sEXPORTED_RUNTIME_METHODS=callMain,FS -lidbfs.js
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-functions.json
  --preload-file ${TWINGUARD_WEB_DATA}@/data --exclude-file ${TWINGUARD_WEB_DATA}/.generated)
target_link_options(twinguard PRIVATE ${WEB_LINK_OPTIONS})
set_target_properties(twinguard PROPERTIES SUFFIX .js)

# The scene rate program, so the browser's frame rates can be set beside the desktop's.
target_link_options(scene_bench PRIVATE ${WEB_LINK_OPTIONS})
set_target_properties(scene_bench PROPERTIES SUFFIX .js)
