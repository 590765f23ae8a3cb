# What `cmake --install` puts under the prefix: the two programs, the launcher entry with
# the program icon in the hicolor theme, and the manual page of velmora-cli. CPack builds
# the Debian package and the tarball from these same rules.
include(GNUInstallDirs)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS velmora-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(${packaging}/velmora-cli.1.in ${PROJECT_BINARY_DIR}/generated/velmora-cli.1 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/generated/velmora-cli.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(TARGET velmora)
  install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${packaging}/velmora.desktop
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  set(icon_theme ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)
  # The PNGs are rendered from the SVG by scripts/make_icons.sh.
  foreach(size 16 24 32 48 64 128 256)
    install(FILES ${packaging}/icons/${size}.png
      DESTINATION ${icon_theme}/${size}x${size}/apps RENAME velmora.png)
  endforeach()
  install(FILES ${packaging}/icons/velmora.svg DESTINATION ${icon_theme}/scalable/apps)
endif()

# cpack -G DEB or -G TGZ in the build folder.
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_CONTACT "Velmora maintainers <velmora@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Editor and batch tool for the rule files of a turn-based strategy game")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY velmora)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The xcb platform plugin comes with qt6-qpa-plugins; without it the editor cannot open a
# window on a desktop.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6, libstdc++6, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), qt6-qpa-plugins")
include(CPack)
