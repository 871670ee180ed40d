# Warnings for our own code; JUCE's sources are compiled without them. Our
# scripts and CI turn them into errors (VANTOR_WERROR); a plain build reports them.
option(VANTOR_WERROR "Treat warnings in our own code as errors" OFF)
add_library(vantor_warnings INTERFACE)
target_compile_options(vantor_warnings INTERFACE
  -Wall -Wextra -Wnon-virtual-dtor -Wno-missing-field-initializers
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  $<$<CXX_COMPILER_ID:Clang>:-Wshadow-uncaptured-local>
  $<$<BOOL:${VANTOR_WERROR}>:-Werror>)
