#pragma once

#include <string>

// Where the game runs: its game folder, binary and data side by side, is the working directory, so the game
// may be started from anywhere (a launcher, a desktop menu). A game folder that `cmake --install` put in
// place carries the file "Installed.txt"; such a folder is read-only to its players, so what the game writes
// goes to the user folder, $XDG_DATA_HOME/tandoval (by default ~/.local/share/tandoval).
class GameFolder
{
public:
    // The entry calls this before anything reads a file, with ExecutableFolder(). When the working directory
    // holds no game data and ownFolder does, changes to ownFolder. Then, when the folder is installed, makes
    // the user folder with the folders the game writes into and hands it to GameFiles. 1 when the working
    // directory holds game data and what the game writes has a place to go; the game runs on either way.
    static int Enter(const std::string& ownFolder);

    // The folder of the running binary, links resolved; empty when it cannot be told.
    static std::string ExecutableFolder();
    // $XDG_DATA_HOME/tandoval, by default $HOME/.local/share/tandoval; empty when there is no home.
    static std::string UserDataFolder();
    static bool IsInstalled(const std::string& folder);
};
