# The web build's libraries: static emscripten builds of SDL2, SDL2_ttf,
# FreeType and SQLite under BLOCKAWAY_WEB_PREFIX (scripts/web/build-libs),
# under the names the desktop build gets from pkg-config and find_package, so
# the layers link the same way on both. The page's fonts take fontconfig's place.
set(BLOCKAWAY_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "emscripten builds of the libraries")
set(prefix ${BLOCKAWAY_WEB_PREFIX})
if(NOT EXISTS ${prefix}/lib/libSDL2.a)
  message(FATAL_ERROR "no web libraries in ${prefix}: run make web")
endif()

function(web_library name)
  cmake_parse_arguments(W "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${W_LIBS}")
endfunction()

web_library(nlohmann_json::nlohmann_json INCLUDES ${prefix}/include)
web_library(SQLite::SQLite3 INCLUDES ${prefix}/include LIBS ${prefix}/lib/libsqlite3.a)
web_library(PkgConfig::FREETYPE INCLUDES ${prefix}/include/freetype2 LIBS ${prefix}/lib/libfreetype.a)
web_library(PkgConfig::SDL2 INCLUDES ${prefix}/include/SDL2 ${prefix}/include LIBS ${prefix}/lib/libSDL2.a)
web_library(PkgConfig::SDL2_TTF INCLUDES ${prefix}/include/SDL2
            LIBS ${prefix}/lib/libSDL2_ttf.a PkgConfig::FREETYPE PkgConfig::SDL2)
web_library(PkgConfig::FONTCONFIG)

# libc++ 13 of Debian's emscripten lacks a few C++20 pieces the game uses;
# one header fills them in, put before every source.
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/engine/web/compat/StdCompat.h")
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/engine/web/compat)

# The game throws and catches (the JSON reader among others): emscripten's
# exceptions are off unless asked for.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# emscripten's JavaScript tools need Debian's node modules (node-acorn); a
# node from elsewhere does not look in /usr/share/nodejs by itself.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
