# Desktop integration: a menu entry for the editor and the MIME types of its picture files,
# so that a file manager opens *.hpg and *.gro files in monopx (the file is its one command
# line parameter). Run update-mime-database and update-desktop-database on the target
# folders after installing outside a package manager.
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/monopx.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/monopx-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME monopx.xml)
# The menu entry's icon (Icon=monopx), the same picture as the window's icon.
foreach(icon_size 48 128)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/monopx-${icon_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${icon_size}x${icon_size}/apps
          RENAME monopx.png)
endforeach()
