# The web build (emcmake; tools/web/build.sh): the SDL libraries built from Debian's
# sources by tools/web/build-libs.sh, the flags this emscripten needs, and two programs:
# the page (chipfall.html: the window program on a canvas, its data preloaded) and
# chipfall_node.js (the same commands under node, reading the real file system, for
# comparing `chipfall run` dumps with the native program's).

set(CHIPFALL_WEB_LIBS "" CACHE PATH "The web build's SDL libraries (tools/web/build-libs.sh prints it)")
set(CHIPFALL_WEB_DATA "" CACHE PATH "The page's data folder: levels/ and fonts/ (tools/web/build.sh makes it)")
if(NOT EXISTS "${CHIPFALL_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "CHIPFALL_WEB_LIBS must name the folder tools/web/build-libs.sh made")
endif()

# C++ exceptions carry the game's errors; this emscripten's libc++ 13 has coroutines only
# as the TS (engine/core/coroutine.hpp); the SDL port would be downloaded, so it is off.
target_compile_options(chipfall_warnings INTERFACE -fexceptions -sUSE_SDL=0 -Wno-deprecated-experimental-coroutine)
target_link_options(chipfall_warnings INTERFACE -fexceptions -sUSE_SDL=0)

add_library(web_sdl INTERFACE)
target_include_directories(web_sdl SYSTEM INTERFACE ${CHIPFALL_WEB_LIBS}/include/SDL2 ${CHIPFALL_WEB_LIBS}/include)
# Full paths: emcc reads -lSDL2_ttf as its port and would fetch it.
foreach(lib SDL2_image SDL2_ttf freetype SDL2)
  target_link_libraries(web_sdl INTERFACE ${CHIPFALL_WEB_LIBS}/lib/lib${lib}.a)
endforeach()

function(chipfall_web_program target)
  target_link_options(${target} PRIVATE -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576 ${ARGN})
endfunction()

# Sound starts once the page is touched (browsers hold audio until then), and SDL's audio
# callback is called through dynCall. In a response file, where the $ of the names
# reaches emcc without a shell in between.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/web-audio.rsp
     "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n")

# Called once the program's target exists.
macro(chipfall_web_programs)
# The page: the real window program, its frames driven by the browser.
set_target_properties(chipfall PROPERTIES SUFFIX ".html")
chipfall_web_program(chipfall -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js -sMINIFY_HTML=0
  @${CMAKE_CURRENT_BINARY_DIR}/web-audio.rsp
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','addRunDependency','removeRunDependency','ccall']"
  --shell-file ${CMAKE_CURRENT_SOURCE_DIR}/tools/web/shell.html
  --pre-js ${CMAKE_CURRENT_SOURCE_DIR}/tools/web/url-args.js
  --preload-file ${CHIPFALL_WEB_DATA}@${CMAKE_INSTALL_FULL_DATADIR}/chipfall)
set_property(TARGET chipfall APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/web/shell.html
                                           ${CMAKE_CURRENT_SOURCE_DIR}/tools/web/url-args.js
                                           ${CMAKE_CURRENT_BINARY_DIR}/web-audio.rsp)

# The same commands under node, on the real file system.
add_executable(chipfall_node app/main.cpp)
target_link_libraries(chipfall_node PRIVATE chipfall_app)
set_target_properties(chipfall_node PROPERTIES SUFFIX ".js")
# Node 18 and later have a fetch that cannot read a file path, which this emscripten
# tries first when it compiles asynchronously.
chipfall_web_program(chipfall_node -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
endmacro()
