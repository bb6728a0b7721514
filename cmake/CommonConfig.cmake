# Build hygiene shared by every target: warnings, optional -Werror, sanitizers.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_library(gw_build_options INTERFACE)
# Designated initializers leave the other members at their defaults on purpose.
target_compile_options(gw_build_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(GW_WERROR)
    target_compile_options(gw_build_options INTERFACE -Werror)
endif()
if(GW_SANITIZE)
    target_compile_options(gw_build_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(gw_build_options INTERFACE -fsanitize=address,undefined)
endif()
