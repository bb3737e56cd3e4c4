# Runs as a build step: copies the data of a game folder built before (FROM) into this build's game folder
# (TO), without the binary and without what runs left there (see install/GameFolderFiles.cmake). A file
# already there with the same time stamp is not copied again.
cmake_policy(SET CMP0009 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/install/GameFolderFiles.cmake)
if(NOT EXISTS ${FROM}/DATA)
  message(FATAL_ERROR "No game data in ${FROM}: build it there first")
endif()
tandoval_game_folder_files(${FROM} tandoval files folders)
foreach(entry ${files})
  get_filename_component(parent ${entry} DIRECTORY)
  file(COPY ${FROM}/${entry} DESTINATION ${TO}/${parent})
endforeach()
