# SPDX-License-Identifier: GPL-3.0-or-later
# Installation by the layout of Debian's games: the command in
# <prefix>/games, the program in <prefix>/libexec/flipora, its images in
# <prefix>/share/games/flipora/img, and two links, so that the program still
# finds its images in data/img beside its real location, as it does in the
# build folder:
#   <prefix>/games/flipora              -> ../libexec/flipora/flipora
#   <prefix>/libexec/flipora/data       -> ../../share/games/flipora
# Then the desktop integration: a menu entry, software-centre metadata, the
# icons, the manual page and, as a Debian package carries them, the
# copyright file and the changelog.
include(GNUInstallDirs)
# Folders that the installation creates are 0755 whatever the umask, as
# the files get their modes from the rules below.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(FLIPORA_GAMES_DIR games CACHE STRING "Folder under the prefix for the link that starts the game")
set(FLIPORA_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/flipora)
set(FLIPORA_IMAGES_DIR share/games/flipora)
set(FLIPORA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/flipora)
set(FLIPORA_APP_ID org.flipora.flipora)
# The maintainer the package names: the identity the project's commits carry.
set(FLIPORA_MAINTAINER_NAME "Seed c25f3df7 maintainers")
set(FLIPORA_MAINTAINER "${FLIPORA_MAINTAINER_NAME} <maintainers@users.noreply.c-seed-c25f3df7.example>")

# Relative links, made in the build folder and installed as links.
function(flipora_install_link link_dir link_name target_path)
  file(RELATIVE_PATH relative /${link_dir} /${target_path})
  set(link ${CMAKE_BINARY_DIR}/install-links/${link_dir}/${link_name})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${relative} ${link} SYMBOLIC)
  install(FILES ${link} DESTINATION ${link_dir})
endfunction()

install(TARGETS flipora RUNTIME DESTINATION ${FLIPORA_PROGRAM_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/img DESTINATION ${FLIPORA_IMAGES_DIR}
        FILES_MATCHING PATTERN "*.png")
flipora_install_link(${FLIPORA_GAMES_DIR} flipora ${FLIPORA_PROGRAM_DIR}/flipora)
flipora_install_link(${FLIPORA_PROGRAM_DIR} data ${FLIPORA_IMAGES_DIR})

# Files filled in with the version and release, and the compressed ones.
string(SUBSTRING ${FLIPORA_RELEASE_DATE} 0 4 FLIPORA_COPYRIGHT_YEAR)
execute_process(COMMAND date -u -R -d "${FLIPORA_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE FLIPORA_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
set(generated ${CMAKE_BINARY_DIR}/desktop)
configure_file(${PROJECT_SOURCE_DIR}/data/desktop/${FLIPORA_APP_ID}.metainfo.xml.in
               ${generated}/${FLIPORA_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/desktop/flipora.6.in ${generated}/flipora.6 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/debian/copyright.in ${generated}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/debian/changelog.in ${generated}/changelog @ONLY)
# gzip -n: no name or time stamp, so the same input gives the same file.
add_custom_command(OUTPUT ${generated}/flipora.6.gz ${generated}/changelog.gz
  COMMAND gzip -9n -c ${generated}/flipora.6 > ${generated}/flipora.6.gz
  COMMAND gzip -9n -c ${generated}/changelog > ${generated}/changelog.gz
  DEPENDS ${generated}/flipora.6 ${generated}/changelog
  VERBATIM)
add_custom_target(flipora_docs ALL DEPENDS ${generated}/flipora.6.gz ${generated}/changelog.gz)

install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/${FLIPORA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${FLIPORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/desktop/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${generated}/flipora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${generated}/copyright ${generated}/changelog.gz DESTINATION ${FLIPORA_DOC_DIR})
