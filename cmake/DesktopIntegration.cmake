# Desktop integration: a menu entry for the editor and the MIME types of its picture files,
# so that a file manager opens *.hpg and *.gro files in monopx (the file is its one command
# line parameter), the icons of the menu entry and the software centre's entry. Run
# update-mime-database, update-desktop-database and gtk-update-icon-cache on the target
# folders after installing outside a package manager.
set(monopx_desktop_dir ${PROJECT_SOURCE_DIR}/resources/desktop)
install(FILES ${monopx_desktop_dir}/monopx.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${monopx_desktop_dir}/monopx-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME monopx.xml)
install(FILES ${monopx_desktop_dir}/org.example.monopx.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The menu entry's icon (Icon=monopx), the same picture as the window's icon, at every size
# of the hicolor theme that a desktop asks for and as a scalable drawing (all drawn by
# scripts/artwork/icons.py).
foreach(icon_size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/monopx-${icon_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${icon_size}x${icon_size}/apps
          RENAME monopx.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/monopx.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
