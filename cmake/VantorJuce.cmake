# JUCE from Debian's juce-modules-source, compiled once per build tree into one
# static library. Our code links `vantor_juce` and includes <juce_core/juce_core.h> etc.
find_package(JUCE CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
# Debian's JUCE is unbundled: the codecs come from the system libraries.
pkg_check_modules(VANTOR_JUCE_SYSLIBS REQUIRED IMPORTED_TARGET flac vorbisenc vorbisfile vorbis ogg libpng libjpeg zlib alsa jack)

set(VANTOR_JUCE_MODULES
  juce_core
  juce_cryptography
  juce_events
  juce_data_structures
  juce_audio_basics
  juce_audio_devices
  juce_audio_formats
)

add_library(vantor_juce STATIC EXCLUDE_FROM_ALL)
set(juce_links)
foreach(module IN LISTS VANTOR_JUCE_MODULES)
  list(APPEND juce_links juce::${module})
endforeach()
target_link_libraries(vantor_juce
  PRIVATE ${juce_links} juce::juce_recommended_config_flags
  PUBLIC PkgConfig::VANTOR_JUCE_SYSLIBS Threads::Threads ${CMAKE_DL_LIBS})
target_compile_definitions(vantor_juce PUBLIC
  JUCE_STANDALONE_APPLICATION=1
  JUCE_USE_CURL=0
  JUCE_WEB_BROWSER=0
  JUCE_DISPLAY_SPLASH_SCREEN=0
  JUCE_MODAL_LOOPS_PERMITTED=0
  JUCE_ALSA=1
  JUCE_JACK=1
  JUCE_USE_MP3AUDIOFORMAT=1
  JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1)
# Consumers see the same include paths and module definitions the library was built with.
target_include_directories(vantor_juce SYSTEM INTERFACE
  $<TARGET_PROPERTY:vantor_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(vantor_juce INTERFACE
  $<TARGET_PROPERTY:vantor_juce,COMPILE_DEFINITIONS>)
set_target_properties(vantor_juce PROPERTIES POSITION_INDEPENDENT_CODE ON)
