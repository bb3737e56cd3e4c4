# Runs at install time: copies the game folder's data (see GameFolderFiles.cmake) into the installed game
# folder, readable by every player. Expects TANDOVAL_GAME_DIR (the build's game folder), TANDOVAL_GAME_BINARY
# (the binary's name, installed on its own) and TANDOVAL_GAME_FOLDER (the destination below the prefix).
cmake_policy(PUSH)
# Links inside the game folder are copied as they are, never followed while collecting.
cmake_policy(SET CMP0009 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/GameFolderFiles.cmake)
tandoval_game_folder_files(${TANDOVAL_GAME_DIR} "${TANDOVAL_GAME_BINARY}" files folders)
set(destination ${CMAKE_INSTALL_PREFIX}/${TANDOVAL_GAME_FOLDER})
# Folders too, empty ones included, whatever the installing user's umask.
foreach(folder "" ${folders})
  file(MAKE_DIRECTORY $ENV{DESTDIR}${destination}/${folder})
  file(CHMOD $ENV{DESTDIR}${destination}/${folder} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
       GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
foreach(entry ${files})
  get_filename_component(parent ${entry} DIRECTORY)
  file(INSTALL ${TANDOVAL_GAME_DIR}/${entry} DESTINATION ${destination}/${parent}
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
cmake_policy(POP)
