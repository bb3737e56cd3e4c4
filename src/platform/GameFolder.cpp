#include "platform/GameFolder.h"

#include "platform/GameFiles.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The play scene's sprite collection: no game runs without it.
constexpr const char* GAME_DATA = "Data\\puzzle.gan";
// Written by the install rules (cmake/Install.cmake) into the installed game folder.
constexpr const char* INSTALLED_MARK = "/Installed.txt";
// The folders the game writes files into but never makes itself (it makes only the players' folders).
constexpr const char* WRITTEN_FOLDERS[] = {"profile", "data"};

bool HoldsGameData(const std::string& folder)
{
    GameFiles::SetRoot(folder);
    const bool found = GameFiles::Exists(GAME_DATA) && !GameFiles::IsFolder(GAME_DATA);
    GameFiles::SetRoot(".");
    return found;
}

bool IsHostFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes an absolute host folder and every missing folder above it, private to the user as the XDG base
// directory rules ask.
bool MakeHostFolders(const std::string& path)
{
    size_t slash = 0;
    do
    {
        slash = path.find('/', slash + 1);
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    } while (slash != std::string::npos);
    return IsHostFolder(path);
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir && user->pw_dir[0] == '/' ? user->pw_dir : "";
}
} // namespace

int GameFolder::Enter(const std::string& ownFolder)
{
    GameFiles::SetRoot(".");
    if (!HoldsGameData(".") && !ownFolder.empty() && HoldsGameData(ownFolder) &&
        chdir(ownFolder.c_str()) != 0)
        return 0;
    const bool data = HoldsGameData(".");
    if (!IsInstalled("."))
        return data ? 1 : 0;
    const std::string user = UserDataFolder();
    // Without a home there is nowhere else to write; the game folder is all there is.
    if (user.empty())
        return 0;
    bool ready = MakeHostFolders(user);
    GameFiles::SetRoot(".", user);
    for (const char* folder : WRITTEN_FOLDERS)
        ready = GameFiles::MakeFolders(folder) && ready;
    return data && ready ? 1 : 0;
}

std::string GameFolder::ExecutableFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path));
    if (length <= 0 || static_cast<size_t>(length) >= sizeof(path))
        return "";
    const std::string binary(path, static_cast<size_t>(length));
    const size_t slash = binary.find_last_of('/');
    return slash == std::string::npos ? "" : binary.substr(0, slash == 0 ? 1 : slash);
}

std::string GameFolder::UserDataFolder()
{
    // The rules say a relative XDG_DATA_HOME is to be ignored.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/')
        return std::string(data) + "/tandoval";
    const std::string home = HomeFolder();
    return home.empty() ? "" : home + "/.local/share/tandoval";
}

bool GameFolder::IsInstalled(const std::string& folder)
{
    struct stat info;
    return stat((folder + INSTALLED_MARK).c_str(), &info) == 0;
}
