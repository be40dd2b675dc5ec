# The browser's build under emcmake: what differs from the host's build before the core is made.
#   emcmake cmake -S . -B build-web -DKARNOLITH_PSF_TO_CPP=build/psf_to_cpp
# No window (the page is the front end), no tests or benchmarks (the host's build runs them),
# no zlib (the PNG writer stores its rows), C++ exceptions on (the program's end unwinds to main),
# optimised for size with link-time optimisation.
set(KARNOLITH_WINDOW OFF)
set(KARNOLITH_TESTS OFF)
set(KARNOLITH_BENCHMARKS OFF)

set(KARNOLITH_PSF_TO_CPP "" CACHE FILEPATH "The host's psf_to_cpp (from the native build)")
if(NOT KARNOLITH_PSF_TO_CPP OR NOT EXISTS "${KARNOLITH_PSF_TO_CPP}")
  message(FATAL_ERROR
    "The browser's build turns the console fonts into tables with the host's psf_to_cpp: "
    "build it natively (cmake --build build --target psf_to_cpp) and pass "
    "-DKARNOLITH_PSF_TO_CPP=/path/to/build/psf_to_cpp.")
endif()
set(PSF_TO_CPP "${KARNOLITH_PSF_TO_CPP}")

# Smallest code, across the files (the page's .wasm is what a phone downloads).
add_compile_options(-fexceptions -Oz -flto)
add_link_options(-fexceptions -Oz -flto)
