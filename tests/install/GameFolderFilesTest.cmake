# What of a game folder an install takes: its data, never what a developer's runs left there. Run with
# cmake -P; fails with the difference.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/install/GameFolderFiles.cmake)

string(RANDOM LENGTH 8 tag)
set(game /tmp/tandoval-install-test-${tag})
file(REMOVE_RECURSE ${game})
foreach(name
    tandoval DATA/SOUND/BOMB.WAV Data/puzzle.gan data/Title.spr Data/Sound.dat Data/profile.bmp
    profile/nplay.dat profile/Ann/profile.dat Profile/Bob/storycontinue.dat LOG/2026_01_02.txt
    log.txt Data/HSCORE.DAT data/hscore.dat.tmp Double.dsw Data/sprites/double.dsw Installed.txt)
  file(WRITE ${game}/${name} "x")
endforeach()
file(MAKE_DIRECTORY ${game}/Data/Empty ${game}/Log)

tandoval_game_folder_files(${game} tandoval files folders)
file(REMOVE_RECURSE ${game})
list(SORT files)
list(SORT folders)

set(expected_files DATA/SOUND/BOMB.WAV Data/profile.bmp Data/puzzle.gan Data/Sound.dat Data/sprites/double.dsw
    data/Title.spr log.txt)
set(expected_folders DATA DATA/SOUND Data Data/Empty Data/sprites data)
list(SORT expected_files)
list(SORT expected_folders)
if(NOT files STREQUAL expected_files OR NOT folders STREQUAL expected_folders)
  message(FATAL_ERROR "files:\n  ${files}\nexpected:\n  ${expected_files}\n"
                      "folders:\n  ${folders}\nexpected:\n  ${expected_folders}")
endif()
message(STATUS "game folder files as expected")
