#pragma once

#include <string>
#include <vector>

// Before the window opens, every data file a scene of the game needs is opened and loaded as that scene loads
// it: the sprite collections and sprite files with every picture they name, the fonts with their pictures and
// the pictures read on their own; and the puzzle sprites must hold everything play draws and waits for. A
// game whose data is missing or damaged then ends with one message naming the files, instead of freezing or
// showing a black screen later.
class GameDataCheck
{
public:
    // The game paths of what is missing or damaged, in the order the game needs them; empty when all is well.
    // Message boxes the loaders would show meanwhile are kept back.
    static std::vector<std::string> Run();

    // The message for the player: the files (the first few of a long list) and the folders the game looked
    // in.
    static std::string Message(const std::vector<std::string>& broken, const std::string& gameFolder,
                               const std::string& userFolder);
};
