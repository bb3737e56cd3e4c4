#include "Script.h"
#include "ScriptRunner.h"
#include "game/TandovalGame.h"

#include <fstream>
#include <iostream>
#include <memory>

// tandoval-run [SCRIPT]: plays the game headless in the working directory (its game folder) from a script
// file, or from stdin without one. Exit 0 when the script ran through, 1 after a "fail:" line, 2 when the
// script cannot be read.
int main(int argc, char** argv)
{
    if (argc > 2)
    {
        std::cerr << "usage: tandoval-run [SCRIPT]\n";
        return 2;
    }
    std::vector<ScriptCommand> commands;
    std::string error;
    bool read = false;
    if (argc == 2)
    {
        std::ifstream file(argv[1]);
        if (!file)
        {
            std::cerr << "tandoval-run: cannot open " << argv[1] << "\n";
            return 2;
        }
        read = ReadScript(file, commands, error);
    }
    else
    {
        read = ReadScript(std::cin, commands, error);
    }
    if (!read)
    {
        std::cerr << "tandoval-run: " << error << "\n";
        return 2;
    }
    ScriptRunner runner(std::cout, [] { return std::make_unique<TandovalGame>(); });
    return runner.Run(commands);
}
