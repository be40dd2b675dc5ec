# Installing the game where Linux games go, and packing it as a Debian package with CPack.
#   cmake --install build [--prefix DIR]     cpack -G DEB --config build/CPackConfig.cmake
include(GNUInstallDirs)

# Installing and packing need the program and its data, not the tests and benchmarks: build
# first (cmake --build build --target karnolith manual_page), then install or pack.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

# The icons are drawn from the game's own artwork by this tool (tools/make_icons.sh).
add_executable(make_icons "${CMAKE_SOURCE_DIR}/tools/make_icons.cpp")
target_link_libraries(make_icons PRIVATE karnolith_launcher PNG::PNG)

# The manual page, compressed as Debian keeps them (gzip -9n: no name, no time stamp).
find_program(KARNOLITH_GZIP gzip REQUIRED)
set(manual_page "${CMAKE_BINARY_DIR}/karnolith.6.gz")
add_custom_command(
  OUTPUT "${manual_page}"
  COMMAND "${KARNOLITH_GZIP}" -9nc "${CMAKE_SOURCE_DIR}/docs/karnolith.6" > "${manual_page}"
  DEPENDS "${CMAKE_SOURCE_DIR}/docs/karnolith.6"
  COMMENT "Compressing the manual page")
add_custom_target(manual_page ALL DEPENDS "${manual_page}")

# A game goes to the games folder of the prefix (/usr/games), not to bin.
install(TARGETS karnolith RUNTIME DESTINATION games)
install(FILES "${CMAKE_SOURCE_DIR}/data/karnolith.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/data/org.karnolith.Karnolith.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES "${CMAKE_SOURCE_DIR}/data/icons/hicolor/${size}x${size}/apps/karnolith.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES "${manual_page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${CMAKE_SOURCE_DIR}/README.md" "${CMAKE_SOURCE_DIR}/docs/fidelity.md"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(FILES "${CMAKE_SOURCE_DIR}/docs/install.md" DESTINATION "${CMAKE_INSTALL_DOCDIR}" OPTIONAL)

# --- the Debian package ---------------------------------------------------------
set(KARNOLITH_MAINTAINER "Karnolith developers <dev@karnolith.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME "karnolith")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${KARNOLITH_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mine-field puzzle: find the gold bars, avoid the mines")
# The long description; CPack puts the summary above it and indents it as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Karnolith is a puzzle game first written for MS-DOS PCs. Uncover the
squares of a mine field to find every hidden gold bar; a number on an
uncovered square tells how many mines touch it. Mark squares with a bomb
or a question mark, let the Help button make a safe move, keep one saved
game, and press Boss when somebody walks in.

This port looks and behaves exactly as the DOS program did, in its VGA,
EGA and CGA pictures, with a mouse or with the keyboard alone, in a sharp
window of any size. It also plays headless from a script, and records a
game played in the window as a script that replays it.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KARNOLITH_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES TRUE)
# The run-time libraries: the ones the program links, found by dpkg-shlibdeps (SDL2 and
# the C and C++ run-times), and zlib, which every PNG the game writes goes through. The
# console fonts are compiled into the program, so console-setup-linux is needed only to build.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "zlib1g")
find_program(KARNOLITH_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KARNOLITH_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6, libsdl2-2.0-0, zlib1g")
endif()
include(CPack)
