# Build hygiene shared by every target: warnings, optional -Werror, sanitizers.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_library(gw_build_options INTERFACE)
# Designated initializers leave the other members at their defaults on purpose.
target_compile_options(gw_build_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
# GCC 12 reports std::string concatenation at -O3 as overlapping copies (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(gw_build_options INTERFACE -Wno-restrict)
endif()
if(GW_WERROR)
    target_compile_options(gw_build_options INTERFACE -Werror)
endif()
if(GW_FUZZ)
    target_compile_options(gw_build_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(GW_SANITIZE)
    target_compile_options(gw_build_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(gw_build_options INTERFACE -fsanitize=address,undefined)
endif()
