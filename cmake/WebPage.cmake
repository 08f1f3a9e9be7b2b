# The web game: blockaway.js, blockaway.wasm and blockaway.data (the assets and
# the page's two fonts), written with the page's own files into
# BLOCKAWAY_WEB_OUT, a folder of static files any web server can serve.
set(BLOCKAWAY_WEB_OUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "the web page's folder of static files")
set(out ${BLOCKAWAY_WEB_OUT})
set(stage ${CMAKE_BINARY_DIR}/page-data)

# The fonts: Noto Sans CJK SC, regular and bold, cut to the game's characters.
# Every shipped source and asset may hold a text: any change cuts them again.
file(GLOB_RECURSE text_files CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/ui/*.cpp ${PROJECT_SOURCE_DIR}/ui/*.h
     ${PROJECT_SOURCE_DIR}/play/*.cpp ${PROJECT_SOURCE_DIR}/state/*.cpp ${PROJECT_SOURCE_DIR}/state/*.h
     ${PROJECT_SOURCE_DIR}/services/*.cpp ${PROJECT_SOURCE_DIR}/core/*.cpp ${PROJECT_SOURCE_DIR}/core/*.h
     ${PROJECT_SOURCE_DIR}/engine/*.cpp ${PROJECT_SOURCE_DIR}/assets/*.json)
set(fonts ${stage}/fonts/GameFont-Regular.otf ${stage}/fonts/GameFont-Bold.otf)
add_custom_command(
  OUTPUT ${fonts}
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/web/subset-fonts ${stage}/fonts
  DEPENDS ${text_files} ${PROJECT_SOURCE_DIR}/scripts/web/subset-fonts ${PROJECT_SOURCE_DIR}/scripts/web/game-characters
  COMMENT "Cutting the page's fonts to the game's characters")
add_custom_target(web_fonts DEPENDS ${fonts})

add_executable(blockaway WebMain.cpp)
add_dependencies(blockaway web_fonts)
target_link_libraries(blockaway PRIVATE app_core)
set_target_properties(blockaway PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${out})
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET blockaway APPEND PROPERTY LINK_DEPENDS
             ${PROJECT_SOURCE_DIR}/engine/web/page-runtime.js ${asset_files} ${fonts})
# Function names in the .wasm for the browser's profiler (tests/web/measure.js
# frames --profile); off for the page people download.
option(BLOCKAWAY_WEB_PROFILING "link the web game with its function names" OFF)
if(BLOCKAWAY_WEB_PROFILING)
  target_link_options(blockaway PRIVATE --profiling-funcs)
endif()
target_link_options(blockaway PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,addRunDependency,removeRunDependency
  # What emscripten's own SDL port would have asked for (a file: the names start with $).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/engine/web/library-funcs.json
  -sMIN_WEBGL_VERSION=1
  --pre-js ${PROJECT_SOURCE_DIR}/engine/web/page-runtime.js
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${stage}/fonts@/fonts")

# The page's own files beside the game.
file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/web/page/*)
add_custom_target(web_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
  COMMAND ${CMAKE_COMMAND} -E copy ${page_files} ${out}/
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/web/finish-page ${out}
  DEPENDS blockaway ${page_files}
  COMMENT "Writing the web page to ${out}")
