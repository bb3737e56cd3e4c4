/*
 * Turns the game's own file names into host paths under the build's root folder and writes
 * finished files there. Write and Prepare both go through HostPath, so a name that does not
 * resolve is refused before the disk is touched. Failures come back as false with a message in
 * error.
 */
#include "GameFolder.h"

#include "platform/GameFiles.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

bool GameFolder::HostPath(const std::string& gamePath, std::string& hostPath, std::string& error) const
{
    // The game's own resolution, so the data lands where the game will look for it.
    GameFiles::SetRoot(root);
    // Resolve takes no root of its own, so SetRoot has to run before it.
    if (gamePath.empty() || !GameFiles::Resolve(gamePath.c_str(), hostPath))
    {
        error = "bad game path '" + gamePath + "'";
        return false;
    }
    return true;
}

bool GameFolder::Prepare(const std::string& gamePath, std::string& error) const
{
    std::string hostPath;
    if (!HostPath(gamePath, hostPath, error))
        return false;
    std::error_code failed;
    // The return value is also false when the folder already exists, so only the error code tells
    // a failure.
    fs::create_directories(fs::path(hostPath).parent_path(), failed);
    if (failed)
    {
        error = "cannot create the folder of " + hostPath + ": " + failed.message();
        return false;
    }
    return true;
}

bool GameFolder::Write(const std::string& gamePath, const std::vector<uint8_t>& bytes,
                       std::string& error) const
{
    std::string hostPath;
    if (!Prepare(gamePath, error) || !HostPath(gamePath, hostPath, error))
        return false;
    std::error_code failed;
    // Write beside and rename, so an interrupted build never leaves half a file under the real name.
    std::string temporary = hostPath + ".part";
    {
        // The enclosing block closes the stream before the rename, which Windows refuses for a
        // file still open this way.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
        {
            error = "cannot write " + temporary;
            return false;
        }
    }
    // Replaces a file left by an earlier build.
    fs::rename(temporary, hostPath, failed);
    if (failed)
    {
        error = "cannot rename " + temporary + ": " + failed.message();
        return false;
    }
    return true;
}
