# vantor_glob_below(OUT DIR PATTERN [EXCLUDE dirs...]): the files below DIR
# that match PATTERN, without those below any of the EXCLUDE folders.
function(vantor_glob_below out dir pattern)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/${pattern})
  set(kept)
  foreach(file IN LISTS found)
    set(keep TRUE)
    foreach(excluded IN LISTS ARG_EXCLUDE)
      string(FIND "${file}" "${excluded}/" at)
      if(at EQUAL 0)
        set(keep FALSE)
      endif()
    endforeach()
    if(keep)
      list(APPEND kept ${file})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# vantor_library(NAME [DEPS libs...])
# One library per layout folder: every .cpp below the folder is part of it,
# so a new source file needs no edit here. A folder below it that has a
# CMakeLists.txt of its own is a library of its own and is left out. A folder
# without .cpp files is an interface (header-only) library.
#
# DEPS may name libraries of folders that have no code yet: a missing target
# is left out, so every folder can list the layers below it from the start.
function(vantor_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set_property(GLOBAL PROPERTY VANTOR_LIBRARY_DEPS_${name} ${ARG_DEPS})
  set(deps)
  foreach(dep IN LISTS ARG_DEPS)
    if(dep MATCHES "^vantor_")
      list(APPEND deps $<TARGET_NAME_IF_EXISTS:${dep}>)
    else()
      list(APPEND deps ${dep})
    endif()
  endforeach()
  set(ARG_DEPS ${deps})
  file(GLOB_RECURSE nested_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  set(nested)
  foreach(list_file IN LISTS nested_lists)
    get_filename_component(nested_dir ${list_file} DIRECTORY)
    list(APPEND nested ${nested_dir})
  endforeach()
  vantor_glob_below(sources ${CMAKE_CURRENT_SOURCE_DIR} *.cpp EXCLUDE ${nested})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE vantor_warnings)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY VANTOR_LIBRARIES ${name})
  file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY VANTOR_LIBRARY_DIRS ${dir})
endfunction()

# The library name of a layout folder: "dsp/amps/high-gain" -> vantor_dsp_amps_high_gain.
function(vantor_library_name dir out)
  string(REGEX REPLACE "[/-]" "_" n "${dir}")
  set(${out} vantor_${n} PARENT_SCOPE)
endfunction()

# vantor_test(NAME DIR DEPS libs... [EXCLUDE dirs...]): one GoogleTest executable
# for every *Test.cpp below DIR but not below the EXCLUDE folders, registered
# with CTest. LABEL sets the CTest label (default: unit).
function(vantor_test name dir)
  cmake_parse_arguments(ARG "" "LABEL" "DEPS;EXCLUDE" ${ARGN})
  vantor_glob_below(sources ${dir} *Test.cpp EXCLUDE ${ARG_EXCLUDE})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock vantor_warnings)
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  gtest_discover_tests(${name} PROPERTIES LABELS ${ARG_LABEL} DISCOVERY_TIMEOUT 60)
endfunction()
