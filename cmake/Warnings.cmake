# Warnings for our own targets; treat them as errors in CI-built presets.
add_library(ponderon_warnings INTERFACE)
target_compile_options(ponderon_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
option(PONDERON_WERROR "Treat warnings as errors" OFF)
if(PONDERON_WERROR)
  target_compile_options(ponderon_warnings INTERFACE -Werror)
endif()
