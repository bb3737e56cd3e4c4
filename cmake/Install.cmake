# `cmake --install build --prefix P`: the launcher P/bin/tandoval, the game folder P/share/tandoval (binary,
# data, and the mark that tells the game it is installed), the desktop entry and the icon. Included after every
# target is known.
set(install_sources ${PROJECT_SOURCE_DIR}/cmake/install)
include(GNUInstallDirs)

# The icon, rasterised from our own drawing at the sizes desktops look for.
find_program(TANDOVAL_RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_source ${PROJECT_SOURCE_DIR}/data-src/icon/tandoval.svg)
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_sizes 16 24 32 48 64 128 256)
set(icon_files)
foreach(size ${icon_sizes})
  set(icon ${icon_dir}/${size}x${size}/tandoval.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}/${size}x${size}
    COMMAND ${TANDOVAL_RSVG_CONVERT} --width ${size} --height ${size} --output ${icon} ${icon_source}
    DEPENDS ${icon_source}
    COMMENT "Icon ${size}x${size}"
    VERBATIM)
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(tandoval_icon ALL DEPENDS ${icon_files})
install(FILES ${icon_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The game folder. The binary comes from the target the game's entry builds; until it exists the rest installs
# alone.
set(game_folder ${CMAKE_INSTALL_DATADIR}/tandoval)
if(TARGET tandoval)
  install(TARGETS tandoval RUNTIME DESTINATION ${game_folder})
  set(game_binary $<TARGET_FILE_NAME:tandoval>)
else()
  set(game_binary tandoval)
endif()
install(CODE "set(TANDOVAL_GAME_DIR \"${TANDOVAL_GAME_DIR}\")
set(TANDOVAL_GAME_BINARY \"${game_binary}\")
set(TANDOVAL_GAME_FOLDER \"${game_folder}\")")
install(SCRIPT ${install_sources}/InstallGameFolder.cmake)
install(FILES ${install_sources}/Installed.txt DESTINATION ${game_folder})

# The launcher finds the game folder relative to itself, so an installed tree may be moved.
file(RELATIVE_PATH game_from_launcher /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${game_folder})
configure_file(${install_sources}/tandoval.sh.in ${CMAKE_BINARY_DIR}/install/tandoval @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/install/tandoval DESTINATION ${CMAKE_INSTALL_BINDIR})

# The desktop entry starts the launcher by its name, so that it still works once the tree has moved; desktops
# show it while the launcher is on the PATH.
install(FILES ${install_sources}/tandoval.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The installed tree, checked in a temporary prefix; skipped while the game's binary is not built yet.
if(TARGET tandoval)
  set(has_game 1)
else()
  set(has_game 0)
endif()
add_test(NAME install.Tree
         COMMAND ${PROJECT_SOURCE_DIR}/tests/install/check-install ${CMAKE_BINARY_DIR} ${TANDOVAL_GAME_DIR} ${has_game})
add_test(NAME install.GameFolderFiles
         COMMAND ${CMAKE_COMMAND} -P ${PROJECT_SOURCE_DIR}/tests/install/GameFolderFilesTest.cmake)
set_tests_properties(install.Tree PROPERTIES SKIP_RETURN_CODE 77 LABELS install)
set_tests_properties(install.GameFolderFiles PROPERTIES LABELS install)

# The Debian package of this build, made, installed, played and removed (tests/package; needs root).
if(TARGET tandoval)
  add_test(NAME package.Deb
           COMMAND ${PROJECT_SOURCE_DIR}/tests/package/check-package ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  set_tests_properties(package.Deb PROPERTIES SKIP_RETURN_CODE 77 LABELS package TIMEOUT 1200)
endif()
