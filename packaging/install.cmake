# What make install puts where (PREFIX, default /usr/local; DESTDIR for a staging root),
# the same for the Debian package: the commands in bin/ with their manual pages in
# section 6, the shipped opening book and library in share/takro/, the menu entry, the
# icon in the hicolor theme and the AppStream file.
include(GNUInstallDirs)

# Each command with its manual page, kept beside its source. A new command is added by
# naming it here with its page; the tests check every option of its --help in the page.
set(TAKRO_COMMANDS
  takro ${CMAKE_SOURCE_DIR}/src/program/takro.6
  takro-solve ${CMAKE_SOURCE_DIR}/tools/takro-solve.6
  takro-engine ${CMAKE_SOURCE_DIR}/tools/takro-engine.6)
while(TAKRO_COMMANDS)
  list(POP_FRONT TAKRO_COMMANDS command page)
  if(TARGET ${command})
    install(TARGETS ${command} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  endif()
endwhile()

install(FILES ${CMAKE_SOURCE_DIR}/data/TAKRO.APE DESTINATION ${CMAKE_INSTALL_DATADIR}/takro)
if(EXISTS ${CMAKE_SOURCE_DIR}/data/TAKRO.LIB)
  install(FILES ${CMAKE_SOURCE_DIR}/data/TAKRO.LIB DESTINATION ${CMAKE_INSTALL_DATADIR}/takro)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.takro.Takro.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.takro.Takro.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
if(TARGET takro_icons)
  foreach(size ${TAKRO_ICON_SIZES})
    install(FILES ${TAKRO_ICON_DIR}/${size}x${size}/apps/takro.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endif()
