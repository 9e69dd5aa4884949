# Installation into the standard places (cmake --install) and a Debian package
# (cpack -G DEB) whose dependencies dpkg-shlibdeps reads off the programs.
include(GNUInstallDirs)

set(lumashow_programs lumashow lumashow-pack quadrix)
if(TARGET lumashow-chess)
  list(APPEND lumashow_programs lumashow-chess)
endif()
install(TARGETS ${lumashow_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(install_src ${PROJECT_SOURCE_DIR}/resources/install)
install(FILES ${install_src}/lumashow.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${install_src}/lumashow-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME lumashow.xml)
install(FILES ${install_src}/io.github.lumashow.lumashow.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${install_src}/lumashow.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS LUMASHOW_ICON_SIZES)
  install(FILES ${LUMASHOW_ICON_DIR}/lumashow-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME lumashow.png)
endforeach()
foreach(page lumashow lumashow-pack quadrix)
  install(FILES ${install_src}/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
if(EXISTS ${install_src}/lumashow-chess.1)
  install(FILES ${install_src}/lumashow-chess.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${PROJECT_BINARY_DIR}/demo/runner-show/show.dav DESTINATION ${CMAKE_INSTALL_DATADIR}/lumashow/demo
        OPTIONAL)

set(CPACK_PACKAGE_NAME lumashow)
set(CPACK_PACKAGE_VENDOR "lumashow")
set(CPACK_PACKAGE_CONTACT "lumashow developers <lumashow@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Play school presentations with tests and mathematics")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# GStreamer plays the sounds and videos; Qt loads it at run time, so shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-good, gstreamer1.0-plugins-base, fonts-dejavu-core")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_GENERATOR DEB)
include(CPack)
