# Installation as a desktop program: the program and its images together in
# <prefix>/lib/flipora (it finds its images beside itself), a launcher in
# <prefix>/bin, a menu entry and an icon.
include(GNUInstallDirs)
set(FLIPORA_INSTALL_DIR lib/flipora)

install(TARGETS flipora RUNTIME DESTINATION ${FLIPORA_INSTALL_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/img DESTINATION ${FLIPORA_INSTALL_DIR}/data
        FILES_MATCHING PATTERN "*.png")
install(PROGRAMS ${PROJECT_SOURCE_DIR}/data/desktop/flipora.sh
        DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME flipora)
install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/flipora.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/flipora.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmaps)
