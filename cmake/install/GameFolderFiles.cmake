# What of the build's game folder goes into an installed game: its data, and none of what a developer's runs
# left there (profiles, saved games, high scores, logs, the double-size flag, half-written saves). The game
# names those without regard to case, so they are matched without regard to case too.
function(tandoval_game_folder_files game_dir binary out_files out_folders)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${game_dir} ${game_dir}/*)
  set(files)
  set(folders)
  foreach(entry ${entries})
    string(TOLOWER "${entry}" name)
    if(name MATCHES "^(profile|log)(/|$)" OR name MATCHES "^data/hscore\\.dat$" OR name STREQUAL "double.dsw"
       OR name MATCHES "\\.tmp$" OR entry STREQUAL binary OR name STREQUAL "installed.txt")
      continue()
    endif()
    if(IS_DIRECTORY ${game_dir}/${entry})
      list(APPEND folders ${entry})
    else()
      list(APPEND files ${entry})
    endif()
  endforeach()
  set(${out_files} ${files} PARENT_SCOPE)
  set(${out_folders} ${folders} PARENT_SCOPE)
endfunction()
