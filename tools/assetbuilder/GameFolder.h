#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The game folder the build writes into. The game names its files with backslashes and in any case
// ("DATA\MainMenu\TITLE.bmp", "Data\puzzle.gan"); a component that already exists in another case is reused,
// so "DATA", "Data" and "data" all land in one folder, as the game's own lookup will find them.
class GameFolder
{
public:
    explicit GameFolder(std::string root) : root(std::move(root)) {}

    bool HostPath(const std::string& gamePath, std::string& hostPath, std::string& error) const;
    bool Write(const std::string& gamePath, const std::vector<uint8_t>& bytes, std::string& error) const;
    // Makes the folders of a file the game's own writers are about to write under its game path.
    bool Prepare(const std::string& gamePath, std::string& error) const;

private:
    std::string root;
};
