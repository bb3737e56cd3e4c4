# The libraries the game links, built for the browser from Debian's source packages (scripts/web unpacks them
# into TANDOVAL_WEB_SOURCES). Each is compiled from its source list against its own configuration for
# emscripten, without running its build system: their configure steps would each compile hundreds of checks.
# The targets take the names the desktop build finds, so the layers link them unchanged.
set(TANDOVAL_WEB_SOURCES "" CACHE PATH "Folder holding the unpacked Debian source packages for the web build")
if(NOT IS_DIRECTORY "${TANDOVAL_WEB_SOURCES}")
  message(FATAL_ERROR "TANDOVAL_WEB_SOURCES must name the unpacked sources (scripts/web fetches them)")
endif()

function(tandoval_web_source_dir out pattern)
  file(GLOB found LIST_DIRECTORIES true "${TANDOVAL_WEB_SOURCES}/${pattern}")
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "Expected one source folder ${pattern} in ${TANDOVAL_WEB_SOURCES}, found: ${found}")
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

tandoval_web_source_dir(SDL_DIR "libsdl2-2.*")
tandoval_web_source_dir(MIXER_DIR "libsdl2-mixer-2.*")
tandoval_web_source_dir(ZLIB_DIR "zlib-1.*")
tandoval_web_source_dir(JPEG_DIR "libjpeg-turbo-2.*")
tandoval_web_source_dir(BENCHMARK_DIR "benchmark-1.*")

# Third-party code keeps its own warnings out of this build's.
set(web_dependency_options -w -O2)

# The game includes both <SDL.h> and <SDL2/SDL.h>, as the desktop's include folders allow.
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(GLOB sdl_headers ${SDL_DIR}/include/*.h)
file(COPY ${sdl_headers} ${MIXER_DIR}/include/SDL_mixer.h DESTINATION ${web_include}/SDL2)

# SDL2: its source list for emscripten, as its own CMake file would pick it, against SDL_config_emscripten.h.
file(GLOB sdl_sources
  ${SDL_DIR}/src/*.c
  ${SDL_DIR}/src/atomic/*.c
  ${SDL_DIR}/src/audio/*.c
  ${SDL_DIR}/src/audio/disk/*.c
  ${SDL_DIR}/src/audio/dummy/*.c
  ${SDL_DIR}/src/audio/emscripten/*.c
  ${SDL_DIR}/src/cpuinfo/*.c
  ${SDL_DIR}/src/dynapi/*.c
  ${SDL_DIR}/src/events/*.c
  ${SDL_DIR}/src/file/*.c
  ${SDL_DIR}/src/filesystem/emscripten/*.c
  ${SDL_DIR}/src/haptic/*.c
  ${SDL_DIR}/src/haptic/dummy/*.c
  ${SDL_DIR}/src/hidapi/*.c
  ${SDL_DIR}/src/joystick/*.c
  ${SDL_DIR}/src/joystick/emscripten/*.c
  ${SDL_DIR}/src/libm/*.c
  ${SDL_DIR}/src/loadso/dlopen/*.c
  ${SDL_DIR}/src/locale/*.c
  ${SDL_DIR}/src/locale/emscripten/*.c
  ${SDL_DIR}/src/misc/*.c
  ${SDL_DIR}/src/misc/emscripten/*.c
  ${SDL_DIR}/src/power/*.c
  ${SDL_DIR}/src/power/emscripten/*.c
  ${SDL_DIR}/src/render/*.c
  ${SDL_DIR}/src/render/*/*.c
  ${SDL_DIR}/src/sensor/*.c
  ${SDL_DIR}/src/sensor/dummy/*.c
  ${SDL_DIR}/src/stdlib/*.c
  ${SDL_DIR}/src/thread/*.c
  ${SDL_DIR}/src/thread/generic/*.c
  ${SDL_DIR}/src/timer/*.c
  ${SDL_DIR}/src/timer/unix/*.c
  ${SDL_DIR}/src/video/*.c
  ${SDL_DIR}/src/video/emscripten/*.c
  ${SDL_DIR}/src/video/yuv2rgb/*.c)
add_library(web_sdl2 STATIC ${sdl_sources})
target_include_directories(web_sdl2 PUBLIC ${web_include} ${web_include}/SDL2)
target_compile_options(web_sdl2 PRIVATE ${web_dependency_options})
add_library(PkgConfig::SDL2 ALIAS web_sdl2)

# SDL2_mixer with the WAV music codec only: the game's music and effects are all WAV.
file(GLOB mixer_sources ${MIXER_DIR}/src/*.c)
list(APPEND mixer_sources ${MIXER_DIR}/src/codecs/music_wav.c ${MIXER_DIR}/src/codecs/mp3utils.c
     ${MIXER_DIR}/src/codecs/load_aiff.c ${MIXER_DIR}/src/codecs/load_voc.c)
add_library(web_sdl2_mixer STATIC ${mixer_sources})
target_include_directories(web_sdl2_mixer PRIVATE ${MIXER_DIR}/include ${MIXER_DIR}/src
                           ${MIXER_DIR}/src/codecs)
target_compile_definitions(web_sdl2_mixer PRIVATE MUSIC_WAV)
target_compile_options(web_sdl2_mixer PRIVATE ${web_dependency_options})
target_link_libraries(web_sdl2_mixer PUBLIC web_sdl2)
add_library(PkgConfig::SDL2_MIXER ALIAS web_sdl2_mixer)

# zlib: the library without its examples.
file(GLOB zlib_sources ${ZLIB_DIR}/*.c)
add_library(web_zlib STATIC ${zlib_sources})
target_include_directories(web_zlib PUBLIC ${ZLIB_DIR})
target_compile_definitions(web_zlib PRIVATE HAVE_UNISTD_H HAVE_STDARG_H)
target_compile_options(web_zlib PRIVATE ${web_dependency_options})
add_library(ZLIB::ZLIB ALIAS web_zlib)

# libjpeg-turbo without its SIMD code (x86 and Arm only), with the libjpeg 6.2 interface Debian ships.
set(JPEG_LIB_VERSION 62)
set(VERSION 2.1.5)
set(LIBJPEG_TURBO_VERSION_NUMBER 2001005)
set(BITS_IN_JSAMPLE 8)
set(MEM_SRCDST_SUPPORTED 1)
set(D_ARITH_CODING_SUPPORTED 1)
set(C_ARITH_CODING_SUPPORTED 1)
set(BUILD "debian")
set(INLINE "inline __attribute__((always_inline))")
set(THREAD_LOCAL "")
set(SIZE_T 4)
set(HAVE_BUILTIN_CTZL 1)
set(COPYRIGHT_YEAR "1991-2023")
set(jpeg_config ${CMAKE_BINARY_DIR}/web-jpeg)
configure_file(${JPEG_DIR}/jconfig.h.in ${jpeg_config}/jconfig.h)
configure_file(${JPEG_DIR}/jconfigint.h.in ${jpeg_config}/jconfigint.h)
configure_file(${JPEG_DIR}/jversion.h.in ${jpeg_config}/jversion.h)
set(jpeg_names
  jcapimin jcapistd jccoefct jccolor jcdctmgr jchuff jcicc jcinit jcmainct jcmarker jcmaster jcomapi jcparam
  jcphuff jcprepct jcsample jctrans jdapimin jdapistd jdatadst jdatasrc jdcoefct jdcolor jddctmgr jdhuff jdicc
  jdinput jdmainct jdmarker jdmaster jdmerge jdphuff jdpostct jdsample jdtrans jerror jfdctflt jfdctfst
  jfdctint jidctflt jidctfst jidctint jidctred jquant1 jquant2 jutils jmemmgr jmemnobs jaricom jcarith jdarith
  jsimd_none)
list(TRANSFORM jpeg_names PREPEND ${JPEG_DIR}/ OUTPUT_VARIABLE jpeg_sources)
list(TRANSFORM jpeg_sources APPEND .c)
add_library(web_jpeg STATIC ${jpeg_sources})
target_include_directories(web_jpeg PUBLIC ${jpeg_config} ${JPEG_DIR})
target_compile_options(web_jpeg PRIVATE ${web_dependency_options})
add_library(JPEG::JPEG ALIAS web_jpeg)
