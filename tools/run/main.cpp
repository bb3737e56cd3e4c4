#include "Script.h"
#include "ScriptRunner.h"
#include "game/TandovalGame.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>

// tandoval-run [--memory] [SCRIPT]: plays the game headless in the working directory (its game folder) from
// a script file, or from stdin without one; --memory adds the runner's memory to every counters line. Exit 0
// when the script ran through, 1 after a "fail:" line, 2 when the script cannot be read.
int main(int argc, char** argv)
{
    int first = 1;
    const bool memory = argc > 1 && std::strcmp(argv[1], "--memory") == 0;
    if (memory)
        ++first;
    if (argc - first > 1 || (argc > first && argv[first][0] == '-'))
    {
        std::cerr << "usage: tandoval-run [--memory] [SCRIPT]\n";
        return 2;
    }
    std::vector<ScriptCommand> commands;
    std::string error;
    bool read = false;
    if (argc > first)
    {
        std::ifstream file(argv[first]);
        if (!file)
        {
            std::cerr << "tandoval-run: cannot open " << argv[first] << "\n";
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
    runner.ReportMemory(memory);
    return runner.Run(commands);
}
