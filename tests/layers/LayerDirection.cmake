# Fails on any include, or any library dependency, that runs up the layers. Sources include one another by
# their path from the repository root, so a file's folder names its layer and so does each path it
# includes; each library is the library of a folder.
#   cmake -DROOT=<repository> [-DLIBRARIES=<file>] -P LayerDirection.cmake
# LIBRARIES lists one library a line: its folder, then the folders of the libraries it links.
#
# The layers, lowest first. A file may include its own layer and those below it. Folders of one rank are
# siblings that include none of one another (each amp family is a folder of its own), except on top, where
# the tests use the resources.
set(layers
  "platform/base"
  "platform/services"
  "platform/juce"
  "platform/window"
  "dsp/blocks"
  "dsp/amps/framework"
  "dsp/amps/*|dsp/effects"
  "dsp/engine"
  "tools"
  "controllers"
  "daw"
  "drums"
  "app/storage"
  "app/core"
  "ui/kit"
  "menu"
  "ui"
  "cli"
  "testing"
  "resources|bench|tests")
# Includes that the ranks allow but the layout does not: the effects use generic blocks, not the amps'
# framework; benchmarks use no test helpers; the MIDI manager and the foot controller meet through
# interfaces their owner wires.
set(forbidden
  "dsp/effects/ dsp/amps/"
  "bench/ tests/"
  "controllers/MidiManager controllers/SkyplankEngine"
  "controllers/SkyplankEngine controllers/MidiManager")

if(NOT ROOT)
  message(FATAL_ERROR "LayerDirection: ROOT is not set")
endif()

# rank and group (the folder that is a layer of its own) of a path from the root; rank -1 outside them.
function(layer_of path out_rank out_group)
  set(rank 0)
  foreach(layer IN LISTS layers)
    string(REPLACE "|" ";" folders "${layer}")
    foreach(folder IN LISTS folders)
      if(folder MATCHES "^(.*)/\\*$")
        # Each folder below is a group of its own; "framework" has a rank of its own.
        set(parent "${CMAKE_MATCH_1}")
        if(path MATCHES "^${parent}/([^/]+)/" AND NOT CMAKE_MATCH_1 STREQUAL "framework")
          set(${out_rank} ${rank} PARENT_SCOPE)
          set(${out_group} "${parent}/${CMAKE_MATCH_1}" PARENT_SCOPE)
          return()
        endif()
      elseif(path MATCHES "^${folder}/")
        set(${out_rank} ${rank} PARENT_SCOPE)
        set(${out_group} "${folder}" PARENT_SCOPE)
        return()
      endif()
    endforeach()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${out_rank} -1 PARENT_SCOPE)
  set(${out_group} "" PARENT_SCOPE)
endfunction()

list(LENGTH layers top)
math(EXPR top "${top} - 1")

# Counts a use of `to` by `from` in the variable `counter`, and a use the layers do not allow in `upward`,
# naming it with `what`.
function(check_use from to counter what)
  layer_of("${from}" rank group)
  layer_of("${to}" to_rank to_group)
  if(rank LESS 0 OR to_rank LESS 0)
    return()
  endif()
  math(EXPR count "${${counter}} + 1")
  set(${counter} ${count} PARENT_SCOPE)
  set(reason "")
  if(to_rank GREATER rank)
    set(reason "runs up the layers")
  elseif(to_rank EQUAL rank AND NOT to_group STREQUAL group AND NOT rank EQUAL top)
    set(reason "crosses to a sibling")
  endif()
  foreach(rule IN LISTS forbidden)
    string(REPLACE " " ";" pair "${rule}")
    list(GET pair 0 a)
    list(GET pair 1 b)
    string(FIND "${from}" "${a}" at_a)
    string(FIND "${to}" "${b}" at_b)
    if(at_a EQUAL 0 AND at_b EQUAL 0)
      set(reason "is not part of the layout (${a} does not use ${b})")
    endif()
  endforeach()
  if(reason)
    message("${what} ${reason}")
    math(EXPR count "${upward} + 1")
    set(upward ${count} PARENT_SCOPE)
  endif()
endfunction()

set(upward 0)
set(checked 0)
# The sources of the layers' top folders.
set(tops)
foreach(layer IN LISTS layers)
  string(REPLACE "|" ";" folders "${layer}")
  foreach(folder IN LISTS folders)
    string(REGEX REPLACE "/.*" "" top_folder "${folder}")
    list(APPEND tops ${top_folder})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES tops)
set(sources)
foreach(folder IN LISTS tops)
  file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.hpp
       ${ROOT}/${folder}/*.mm)
  list(APPEND sources ${found})
endforeach()
foreach(file IN LISTS sources)
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" target "${line}")
    check_use("${file}" "${target}" checked "${file}: #include \"${target}\"")
  endforeach()
endforeach()

# The libraries: a folder's library links only libraries of its own layer and those below.
set(linked 0)
if(LIBRARIES)
  file(STRINGS ${LIBRARIES} libraries)
  foreach(line IN LISTS libraries)
    string(REPLACE " " ";" folders "${line}")
    list(POP_FRONT folders library)
    foreach(dependency IN LISTS folders)
      check_use("${library}/" "${dependency}/" linked "the library of ${library} links that of ${dependency}:")
    endforeach()
  endforeach()
  if(linked EQUAL 0)
    message(FATAL_ERROR "LayerDirection: no library dependency was read from ${LIBRARIES}")
  endif()
endif()

if(checked EQUAL 0)
  message(FATAL_ERROR "LayerDirection: no include was checked below ${ROOT}")
endif()
if(upward GREATER 0)
  message(FATAL_ERROR "LayerDirection: ${upward} of ${checked} includes and ${linked} links break the layers")
endif()
message(STATUS "LayerDirection: ${checked} includes and ${linked} links run down the layers")
