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

# The audio processor graph and its player, for the multitrack engine only. Its modules are a library of
# their own over `vantor_juce`, so that the rest of the build keeps its module set (none of the modules
# above changes with them on Linux). JUCE's processors pull in its GUI modules: headless they need the X11
# and FreeType headers at build time and no display at run time (JUCE opens X11 only when a window is made).
pkg_check_modules(VANTOR_JUCE_GRAPH_SYSLIBS REQUIRED IMPORTED_TARGET freetype2 x11)
set(VANTOR_JUCE_GRAPH_MODULES juce_graphics juce_gui_basics juce_gui_extra juce_audio_processors juce_audio_utils)
set(juce_graph_sources)
set(juce_graph_definitions)
foreach(module IN LISTS VANTOR_JUCE_GRAPH_MODULES)
  list(APPEND juce_graph_sources ${JUCE_MODULES_DIR}/${module}/${module}.cpp)
  list(APPEND juce_graph_definitions JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()
add_library(vantor_juce_graph STATIC EXCLUDE_FROM_ALL ${juce_graph_sources})
target_link_libraries(vantor_juce_graph PUBLIC vantor_juce PkgConfig::VANTOR_JUCE_GRAPH_SYSLIBS)
target_compile_definitions(vantor_juce_graph PUBLIC ${juce_graph_definitions}
  JUCE_USE_XRANDR=0 JUCE_USE_XINERAMA=0 JUCE_USE_XSHM=0 JUCE_USE_XRENDER=0 JUCE_USE_XCURSOR=0
  JUCE_PLUGINHOST_VST3=0 JUCE_PLUGINHOST_LV2=0 JUCE_PLUGINHOST_LADSPA=0)
set_target_properties(vantor_juce_graph PROPERTIES POSITION_INDEPENDENT_CODE ON)
