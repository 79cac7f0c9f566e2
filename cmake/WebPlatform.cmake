# The browser build's platform: the libraries web.sh built for the browser (from Debian's sources)
# under KESTREL_WEB_DEPS, offered under the same target names the desktop build finds through
# pkg-config, so every library definition below stays the same for both.
set(KESTREL_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for the browser")
if(NOT IS_DIRECTORY "${KESTREL_WEB_DEPS}/lib")
  message(FATAL_ERROR "KESTREL_WEB_DEPS must name the browser libraries' prefix (web.sh builds it)")
endif()

# Threads (decoding, the service workers) are the browser's workers; exceptions are real ones;
# routines hand over to each other with tail calls (symmetric transfer), which browsers run.
set(KESTREL_WEB_FLAGS -pthread -fexceptions -mtail-call)
# The older compiler warns that its coroutine support will move; it is the one it has.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_compile_options(${KESTREL_WEB_FLAGS})
add_link_options(${KESTREL_WEB_FLAGS})

function(kestrel_web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(paths "")
  foreach(lib IN LISTS ARG_LIBS)
    list(APPEND paths "${KESTREL_WEB_DEPS}/lib/lib${lib}.a")
  endforeach()
  set(includes "${KESTREL_WEB_DEPS}/include")
  foreach(dir IN LISTS ARG_INCLUDES)
    list(APPEND includes "${KESTREL_WEB_DEPS}/include/${dir}")
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${paths}"
    INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()

kestrel_web_library(PkgConfig::SDL2 LIBS SDL2 INCLUDES SDL2)
kestrel_web_library(PkgConfig::SDL2_TTF LIBS SDL2_ttf freetype INCLUDES SDL2)
kestrel_web_library(PkgConfig::SDL2_IMAGE LIBS SDL2_image INCLUDES SDL2)
kestrel_web_library(PkgConfig::SNDFILE LIBS sndfile vorbisenc vorbisfile vorbis FLAC opus ogg)
kestrel_web_library(PkgConfig::SQLITE3 LIBS sqlite3)
# Header-only here: fmt compiled into each user, nlohmann's JSON as it always is.
kestrel_web_library(fmt::fmt)
set_property(TARGET fmt::fmt PROPERTY INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
kestrel_web_library(nlohmann_json::nlohmann_json)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
