# One place for the warnings every target of the project is built with.
option(ORBIK_WERROR "Treat warnings in the project's own code as errors" ON)

function(orbik_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion)
  # Headers of other libraries come in as system headers (imported targets), so this reaches only
  # the project's own code.
  if(ORBIK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 reports std::string appends inlined at -O2 as overlapping copies (its bug 105651).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()
