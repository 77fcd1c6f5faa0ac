# The browser build (Emscripten): the libraries scripts/web-deps builds into RUMPUS_WEB_PREFIX, under
# the target names the native build gets from find_package and pkg-config, so every library of the
# game links them the same way. GL is WebGL 2 through Emscripten's GLES 3 headers (no epoxy), OpenAL
# is Emscripten's own.
option(RUMPUS_WEB_THREADS "The threaded browser build (pages served with cross-origin isolation)" OFF)
if(RUMPUS_WEB_THREADS)
  set(RUMPUS_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix-mt" CACHE PATH "The browser build's libraries")
else()
  set(RUMPUS_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "The browser build's libraries")
endif()
if(NOT EXISTS "${RUMPUS_WEB_PREFIX}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "No browser libraries in ${RUMPUS_WEB_PREFIX}: run scripts/web-deps (make web does)")
endif()
set(_inc "${RUMPUS_WEB_PREFIX}/include")
set(_lib "${RUMPUS_WEB_PREFIX}/lib")

# rumpus_web_library(TARGET [INCLUDES dir...] [LIBS file...] [OPTIONS flag...] [LINK flag...])
function(rumpus_web_library name)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS;OPTIONS;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(L_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}")
  endif()
  if(L_OPTIONS)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_OPTIONS "${L_OPTIONS}")
  endif()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${L_LIBS}")
  if(L_LINK)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_OPTIONS "${L_LINK}")
  endif()
endfunction()

rumpus_web_library(nlohmann_json::nlohmann_json INCLUDES ${_inc})
rumpus_web_library(glm::glm INCLUDES ${_inc})
rumpus_web_library(SQLite::SQLite3 INCLUDES ${_inc} LIBS ${_lib}/libsqlite3.a)
rumpus_web_library(PkgConfig::BULLET INCLUDES ${_inc}/bullet
                   LIBS ${_lib}/libBulletDynamics.a ${_lib}/libBulletCollision.a ${_lib}/libLinearMath.a)
rumpus_web_library(PkgConfig::SDL2 INCLUDES ${_inc}/SDL2 LIBS ${_lib}/libSDL2.a)
rumpus_web_library(PkgConfig::EPOXY LINK -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
rumpus_web_library(PkgConfig::OPENAL LINK -lopenal)
rumpus_web_library(PkgConfig::FREETYPE INCLUDES ${_inc}/freetype2 LIBS ${_lib}/libfreetype.a ${_lib}/libz.a)
rumpus_web_library(PkgConfig::PNG INCLUDES ${_inc} LIBS ${_lib}/libpng16.a ${_lib}/libz.a)
# C++ exceptions are caught (JSON errors, bad files), as natively.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The threaded build: shared memory, and two workers ready before main (the cross-promotion
# library's thread starts at once).
if(RUMPUS_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread -sPTHREAD_POOL_SIZE=2)
endif()
# Warnings of our code that the browser toolchain alone gives (after the project's own warning flags):
# its libc++ has coroutines only as <experimental/coroutine> (engine/routines/Coroutine.h), which
# clang 14 says will go in LLVM 15; EM_ASM blocks name their arguments $0, $1...
set(RUMPUS_WEB_WARNINGS -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
