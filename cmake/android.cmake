# The Android build (CHIPFALL_ANDROID): the game as libmain.so, the library SDL's activity
# loads and whose SDL_main it calls (app/main.cpp), with JNI_OnLoad handing the platform
# bridge the app's VM (app/android_entry.cpp). android/app/build.gradle configures it with
# Android's toolchain; tools/android/ builds the same library on Linux to check it.

# SDL and SDL_ttf from their sources (Android has no pkg-config): CHIPFALL_ANDROID_SDL_DIR
# holds SDL/ and SDL_ttf/ (docs/android.md). SDL stays a library of its own: its Java
# calls natives that its own JNI_OnLoad registers.
function(chipfall_android_sdl target)
  set(CHIPFALL_ANDROID_SDL_DIR "" CACHE PATH "Where SDL/ and SDL_ttf/ sources are (android/app/jni)")
  if(NOT EXISTS ${CHIPFALL_ANDROID_SDL_DIR}/SDL/CMakeLists.txt)
    message(FATAL_ERROR "CHIPFALL_ANDROID_SDL_DIR must hold SDL/ and SDL_ttf/ (docs/android.md)")
  endif()
  add_subdirectory(${CHIPFALL_ANDROID_SDL_DIR}/SDL ${CMAKE_BINARY_DIR}/sdl EXCLUDE_FROM_ALL)
  set(BUILD_SHARED_LIBS OFF)
  set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
  add_subdirectory(${CHIPFALL_ANDROID_SDL_DIR}/SDL_ttf ${CMAKE_BINARY_DIR}/sdl_ttf EXCLUDE_FROM_ALL)
  target_link_libraries(${target} PUBLIC SDL2::SDL2 SDL2_ttf::SDL2_ttf-static)
endfunction()

function(chipfall_android_library)
  add_library(main SHARED app/main.cpp app/android_entry.cpp)
  target_link_libraries(main PRIVATE chipfall_app)
  # Android 15 devices may use 16 KB memory pages: every segment aligned for them.
  target_link_options(main PRIVATE -Wl,-z,max-page-size=16384 -Wl,--no-undefined)
  if(ANDROID)
    target_link_libraries(main PRIVATE log android)
  endif()
endfunction()
