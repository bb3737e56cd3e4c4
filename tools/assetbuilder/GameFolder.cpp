#include "GameFolder.h"

#include <filesystem>
#include <fstream>
#include <strings.h>

namespace fs = std::filesystem;

bool GameFolder::HostPath(const std::string& gamePath, std::string& hostPath, std::string& error) const
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= gamePath.size())
    {
        size_t end = gamePath.find_first_of("\\/", start);
        std::string part = gamePath.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "." || part == "..")
        {
            error = "bad game path '" + gamePath + "'";
            return false;
        }
        parts.push_back(part);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    fs::path path = root;
    for (const std::string& part : parts)
    {
        std::string chosen = part;
        std::error_code ignored;
        if (fs::is_directory(path, ignored))
            for (const fs::directory_entry& entry : fs::directory_iterator(path, ignored))
            {
                std::string name = entry.path().filename().string();
                if (strcasecmp(name.c_str(), part.c_str()) == 0)
                {
                    chosen = name;
                    break;
                }
            }
        path /= chosen;
    }
    hostPath = path.string();
    return true;
}

bool GameFolder::Write(const std::string& gamePath, const std::vector<uint8_t>& bytes, std::string& error) const
{
    std::string hostPath;
    if (!HostPath(gamePath, hostPath, error))
        return false;
    std::error_code failed;
    fs::create_directories(fs::path(hostPath).parent_path(), failed);
    if (failed)
    {
        error = "cannot create the folder of " + hostPath + ": " + failed.message();
        return false;
    }
    // Write beside and rename, so an interrupted build never leaves half a file under the real name.
    std::string temporary = hostPath + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
        {
            error = "cannot write " + temporary;
            return false;
        }
    }
    fs::rename(temporary, hostPath, failed);
    if (failed)
    {
        error = "cannot rename " + temporary + ": " + failed.message();
        return false;
    }
    return true;
}
