# Warnings for our own targets; treat them as errors in CI-built presets.
add_library(ponderon_warnings INTERFACE)
target_compile_options(ponderon_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
option(PONDERON_WERROR "Treat warnings as errors" OFF)
if(PONDERON_WERROR)
  target_compile_options(ponderon_warnings INTERFACE -Werror)
endif()

# The Qt-free core also warns on every implicit conversion that can change a
# value (narrowing, sign): counts and weights cross int, size_t and double
# there, and a silent wrap is a wrong result.
add_library(ponderon_core_warnings INTERFACE)
target_compile_options(ponderon_core_warnings INTERFACE -Wconversion -Wsign-conversion)
