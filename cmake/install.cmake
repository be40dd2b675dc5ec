# Installing the game where Linux games go, and packing it as a Debian package with CPack.

# The icons are drawn from the game's own artwork by this tool (tools/make_icons.sh).
add_executable(make_icons "${CMAKE_SOURCE_DIR}/tools/make_icons.cpp")
target_link_libraries(make_icons PRIVATE karnolith_core)
