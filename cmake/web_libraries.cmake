# The browser build (emcmake, from scripts/web): the libraries come static from the prefix
# that scripts/web builds from Debian's source packages, never from emscripten's own ports
# (those download at build time). Included only when EMSCRIPTEN is set.
set(GRIDFLEET_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the libraries for the web")
if(NOT IS_DIRECTORY "${GRIDFLEET_WEB_PREFIX}/lib/cmake/SDL2")
  message(FATAL_ERROR "No libraries for the web in '${GRIDFLEET_WEB_PREFIX}': build with scripts/web")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${GRIDFLEET_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${GRIDFLEET_WEB_PREFIX}")

# A phone downloads the page on every first visit: the game is built for size, not for the
# last bit of speed (its frames take a fraction of their time either way).
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG")

# Exceptions are caught in the game (a failing step becomes an error line), so they must work.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Before the sysroot's SDL 1.2 headers, which would answer <SDL.h> otherwise.
include_directories(BEFORE "${GRIDFLEET_WEB_PREFIX}/include/SDL2")

# SDL2_image's installed config asks for JPEG and PNG although the stb back end needs neither.
foreach(stub JPEG::JPEG PNG::PNG)
  if(NOT TARGET ${stub})
    add_library(${stub} INTERFACE IMPORTED)
  endif()
endforeach()

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)

# The game links the usual target names; here they stand for the static libraries.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
# Text uses one font file packed with the assets, so fontconfig has nothing to find.
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED)
