# Installing the game where Linux games go (the Debian package in debian/ installs the same).
#   cmake --install build [--prefix DIR]
include(GNUInstallDirs)

# Installing needs the program and its data, not the tests and benchmarks: build
# first (cmake --build build --target karnolith manual_page), then install.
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
install(FILES "${CMAKE_SOURCE_DIR}/data/org.karnolith.Karnolith.desktop"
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
