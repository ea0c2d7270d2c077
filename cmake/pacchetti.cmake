# Where the program and its documents go, and the packages made from that:
#   cmake --install build                  bin/pendolux, share/doc/pendolux/
#   cpack --config build/CPackConfig.cmake   pendolux_<version>_amd64.deb
#   (in the mingw build)                     pendolux-<version>-win64.zip
# The help page is made at build time by the program's own writer
# (tools/guida), so the installed page is byte for byte the one F1 opens.
set(CMAKE_INSTALL_DOCDIR "share/doc/pendolux" CACHE PATH "Folder of the README and the help page")
include(GNUInstallDirs)

if(WIN32)
  # The zip holds the program and its README side by side.
  set(PENDOLUX_DESTINAZIONE_PROGRAMMA .)
  set(PENDOLUX_DESTINAZIONE_DOCUMENTI .)
  set(PENDOLUX_CARTELLA_GUIDA "")
else()
  set(PENDOLUX_DESTINAZIONE_PROGRAMMA ${CMAKE_INSTALL_BINDIR})
  set(PENDOLUX_DESTINAZIONE_DOCUMENTI ${CMAKE_INSTALL_DOCDIR})
  set(PENDOLUX_CARTELLA_GUIDA ${CMAKE_INSTALL_FULL_DOCDIR})
endif()
# pendolux --help says where the installed help page is.
target_compile_definitions(pendolux_logica PRIVATE
  PENDOLUX_CARTELLA_GUIDA="${PENDOLUX_CARTELLA_GUIDA}")

install(TARGETS pendolux RUNTIME DESTINATION ${PENDOLUX_DESTINAZIONE_PROGRAMMA})
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${PENDOLUX_DESTINAZIONE_DOCUMENTI})

if(NOT WIN32 AND NOT CMAKE_CROSSCOMPILING)
  add_executable(pendolux-guida tools/guida/scrivi_guida.cpp)
  # The terminal backend, whose keyboard notes the program's page carries.
  target_link_libraries(pendolux-guida PRIVATE pendolux_logica ${PIATTAFORMA_REALE})
  set(PENDOLUX_CARTELLA_PAGINA ${CMAKE_BINARY_DIR}/guida)
  file(MAKE_DIRECTORY ${PENDOLUX_CARTELLA_PAGINA})
  add_custom_command(OUTPUT ${PENDOLUX_CARTELLA_PAGINA}/leggimi.html
                     COMMAND pendolux-guida
                     WORKING_DIRECTORY ${PENDOLUX_CARTELLA_PAGINA}
                     DEPENDS pendolux-guida
                     COMMENT "Writing the help page leggimi.html")
  add_custom_target(pendolux-pagina-guida ALL DEPENDS ${PENDOLUX_CARTELLA_PAGINA}/leggimi.html)
  install(FILES ${PENDOLUX_CARTELLA_PAGINA}/leggimi.html DESTINATION ${PENDOLUX_DESTINAZIONE_DOCUMENTI})
endif()

set(CPACK_PACKAGE_NAME pendolux)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Pendolux")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "keyboard-only chess clock with a move-checking score sheet, for screen-reader users")
if(PENDOLUX_CONTATTO)
  set(CPACK_PACKAGE_CONTACT "Pendolux developers <${PENDOLUX_CONTATTO}>")
else()
  set(CPACK_PACKAGE_CONTACT "Pendolux developers")
endif()
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME pendolux-${PROJECT_VERSION}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  # The libraries the program links (the ALSA library among them) found by
  # dpkg-shlibdeps; xdg-utils opens the documents F1, F5 and F9 ask for.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
  # Installed where the program says its help page is.
  set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
endif()
include(CPack)
