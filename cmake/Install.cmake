# What `cmake --install` puts where (under CMAKE_INSTALL_PREFIX, /usr/local by
# default):
#
#   bin/                       kelo, zopt, vistrel (the programs that are built)
#   lib/kelo/                  libkelo-editor.so (the launcher looks for it there),
#                              libkelo-video.so (the AVI writer, loaded at the first AVI export),
#                              kelo-spi-host (the process reader plug-ins run in)
#   lib/kelo/plugins/          reader plug-ins built here: a target joins with
#                              set_property(GLOBAL APPEND PROPERTY KELO_PLUGINS <target>)
#   share/kelo/                data files: the user manual (manual.html)
#   share/applications/        kelo.desktop
#   share/icons/hicolor/       the application icon, PNG sizes and scalable SVG
#   share/mime/packages/       kelo.xml, the .kel, .anm, .pal, .sel and .scm file types
#
# Installed straight into a prefix (no DESTDIR), the desktop's MIME and
# desktop-entry databases there are brought up to date when their tools exist.
include(GNUInstallDirs)

install(TARGETS kelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kelo_editor kelo_video LIBRARY DESTINATION lib/kelo)
install(TARGETS kelo-spi-host RUNTIME DESTINATION lib/kelo)
foreach(program zopt vistrel)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
# Evaluated at the end of the configuration, once every folder has added its plug-ins.
cmake_language(DEFER CALL kelo_install_plugins)
function(kelo_install_plugins)
  get_property(plugins GLOBAL PROPERTY KELO_PLUGINS)
  if(plugins)
    install(TARGETS ${plugins} LIBRARY DESTINATION lib/kelo/plugins)
  endif()
endfunction()

# The manual, also copied beside the built program (build/share/kelo), where
# the editor finds it as it does when installed: <program folder>/../share/kelo.
configure_file(${PROJECT_SOURCE_DIR}/docs/manual.html ${PROJECT_BINARY_DIR}/share/kelo/manual.html COPYONLY)
install(FILES ${PROJECT_SOURCE_DIR}/docs/manual.html DESTINATION ${CMAKE_INSTALL_DATADIR}/kelo)

install(FILES ${PROJECT_SOURCE_DIR}/data/kelo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/kelo-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME kelo.xml)
set(icons ${PROJECT_SOURCE_DIR}/kelo/shell/gui/icons)
foreach(size 16 32 48 64 128 256)
  install(FILES ${icons}/kelo-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME kelo.png)
endforeach()
install(FILES ${icons}/kelo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    set(share "${CMAKE_INSTALL_PREFIX}/share")
    find_program(update_mime update-mime-database)
    if(update_mime)
      execute_process(COMMAND ${update_mime} "${share}/mime")
    endif()
    find_program(update_desktop update-desktop-database)
    if(update_desktop)
      execute_process(COMMAND ${update_desktop} "${share}/applications")
    endif()
  endif()
]])
