#include "platform/GameFiles.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string root = ".";
std::string userRoot;
GameFiles::WriteListener writeListener = nullptr;

void TellWriteListener()
{
    if (writeListener)
        writeListener();
}

char FoldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualFolded(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    }
    return true;
}

bool LessFolded(const std::string& a, const std::string& b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
    {
        const auto x = static_cast<unsigned char>(FoldCase(a[i]));
        const auto y = static_cast<unsigned char>(FoldCase(b[i]));
        if (x != y)
            return x < y;
    }
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// The name in folder that matches name without regard to case: the exact name when it exists, otherwise the
// smallest matching name so that the choice does not depend on the order of the directory.
bool MatchName(const std::string& folder, const std::string& name, std::string& match)
{
    struct stat info;
    if (stat((folder + '/' + name).c_str(), &info) == 0)
    {
        match = name;
        return true;
    }
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(dir))
    {
        const std::string_view candidate(entry->d_name);
        if (EqualFolded(candidate, name) && (!found || candidate < match))
        {
            match = candidate;
            found = true;
        }
    }
    closedir(dir);
    return found;
}

bool IsHostFolder(const std::string& host)
{
    struct stat info;
    return stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The components of a game path as host (UTF-8) names; false when the path is refused.
bool SplitGamePath(const char* gamePath, std::vector<std::string>& names)
{
    names.clear();
    if (!gamePath)
        return false;
    const bool drive =
        ((gamePath[0] >= 'A' && gamePath[0] <= 'Z') || (gamePath[0] >= 'a' && gamePath[0] <= 'z')) &&
        gamePath[1] == ':';
    if (gamePath[0] == '\\' || gamePath[0] == '/' || drive)
        return false;
    std::string name;
    const char* cursor = gamePath;
    while (*cursor)
    {
        const char* end = cursor;
        while (*end && *end != '\\' && *end != '/')
            ++end;
        const std::string_view component(cursor, static_cast<size_t>(end - cursor));
        cursor = *end ? end + 1 : end;
        if (component.empty() || component == ".")
            continue;
        if (component == ".." || !CodePage::ToUtf8(component, name))
            return false;
        names.push_back(name);
    }
    return true;
}

// The host path of names below base; true when every component exists.
bool Follow(const std::string& base, const std::vector<std::string>& names, std::string& host)
{
    host = base;
    bool matching = true;
    std::string match;
    for (const std::string& name : names)
    {
        // Once a component is missing, nothing below it can exist: the rest keeps the case it was given.
        matching = matching && MatchName(host, name, match);
        host += '/';
        host += matching ? match : name;
    }
    return matching;
}

enum class Make
{
    Nothing,
    Parents,
    All
};

// Where a write of names lands: below the user folder when there is one, else below the game folder. With
// Make::Parents the folders above the last component that exist only in the game folder are made in the user
// folder under the game folder's names, so that what is written there is found again through the same path;
// with Make::All every missing folder is made, the last component included. True when every component exists
// there.
bool Place(const std::vector<std::string>& names, Make make, std::string& host)
{
    const bool layered = !userRoot.empty();
    host = layered ? userRoot : root;
    std::string game = root;
    bool inHost = true;
    bool inGame = layered;
    size_t gameWalked = 0; // components followed in the game folder so far
    std::string hostMatch;
    std::string gameMatch;
    // The game folder is looked at only when a folder may be made, and only as deep as that folder: most
    // writes land where every folder already exists.
    const auto inGameUpTo = [&](size_t last)
    {
        for (; inGame && gameWalked <= last; ++gameWalked)
        {
            inGame = MatchName(game, names[gameWalked], gameMatch);
            if (inGame)
                game += '/' + gameMatch;
        }
        return inGame;
    };
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (inHost && MatchName(host, names[i], hostMatch))
        {
            host += '/' + hostMatch;
            continue;
        }
        const bool above = i + 1 < names.size();
        const bool made =
            inHost && (make == Make::All ||
                       (make == Make::Parents && above && inGameUpTo(i) && IsHostFolder(game)));
        host += '/';
        host += made && inGameUpTo(i) ? gameMatch : names[i];
        inHost = made && mkdir(host.c_str(), 0777) == 0;
    }
    return inHost;
}

bool StatPath(const char* gamePath, struct stat& info)
{
    std::string host;
    return GameFiles::Resolve(gamePath, host) && stat(host.c_str(), &info) == 0;
}

bool ListHostFolder(const std::string& host, std::vector<GameFiles::FolderEntry>& entries)
{
    DIR* dir = opendir(host.c_str());
    if (!dir)
        return false;
    while (const dirent* entry = readdir(dir))
    {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        GameFiles::FolderEntry item;
        struct stat info;
        if (!CodePage::FromUtf8(entry->d_name, item.name) || item.name.find('\\') != std::string::npos ||
            stat((host + '/' + entry->d_name).c_str(), &info) != 0)
            continue;
        item.isFolder = S_ISDIR(info.st_mode);
        item.readOnly = (info.st_mode & S_IWUSR) == 0;
        entries.push_back(std::move(item));
    }
    closedir(dir);
    return true;
}

std::string WithoutTrailingSlashes(const std::string& folder)
{
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    return trimmed;
}
} // namespace

void GameFiles::SetRoot(const std::string& hostFolder, const std::string& userFolder)
{
    root = hostFolder.empty() ? std::string(".") : WithoutTrailingSlashes(hostFolder);
    userRoot = WithoutTrailingSlashes(userFolder);
}

const std::string& GameFiles::Root()
{
    return root;
}

const std::string& GameFiles::UserFolder()
{
    return userRoot;
}

bool GameFiles::Resolve(const char* gamePath, std::string& hostPath)
{
    std::vector<std::string> names;
    if (!SplitGamePath(gamePath, names))
        return false;
    if (userRoot.empty())
    {
        Follow(root, names, hostPath);
        return true;
    }
    std::string inGame;
    if (!Follow(userRoot, names, hostPath) && Follow(root, names, inGame))
        hostPath = inGame;
    return true;
}

bool GameFiles::ResolveForWrite(const char* gamePath, std::string& hostPath, bool makeFolders)
{
    std::vector<std::string> names;
    if (!SplitGamePath(gamePath, names))
        return false;
    Place(names, makeFolders ? Make::Parents : Make::Nothing, hostPath);
    TellWriteListener();
    return true;
}

void GameFiles::SetWriteListener(WriteListener listener)
{
    writeListener = listener;
}

FILE* GameFiles::Open(const char* gamePath, const char* mode)
{
    std::string host;
    const bool reading = mode && (std::strcmp(mode, "r") == 0 || std::strcmp(mode, "rb") == 0);
    if (!mode || !(reading ? Resolve(gamePath, host) : ResolveForWrite(gamePath, host, true)))
        return nullptr;
    FILE* file = std::fopen(host.c_str(), mode);
    if (!file)
        return nullptr;
    // fopen accepts a folder for reading; the game's readers want files only.
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode))
    {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

bool GameFiles::Exists(const char* gamePath)
{
    struct stat info;
    return StatPath(gamePath, info);
}

bool GameFiles::IsFolder(const char* gamePath)
{
    struct stat info;
    return StatPath(gamePath, info) && S_ISDIR(info.st_mode);
}

bool GameFiles::CreateFolder(const char* gamePath)
{
    std::string host;
    // A name the game folder holds is taken too, though the new folder would go to the user folder.
    return !Exists(gamePath) && ResolveForWrite(gamePath, host, true) && mkdir(host.c_str(), 0777) == 0;
}

bool GameFiles::MakeFolders(const char* gamePath)
{
    std::vector<std::string> names;
    std::string host;
    if (!SplitGamePath(gamePath, names))
        return false;
    TellWriteListener();
    return Place(names, Make::All, host) && IsHostFolder(host);
}

bool GameFiles::Rename(const char* fromGamePath, const char* toGamePath)
{
    std::string from;
    std::string to;
    std::string existing;
    struct stat source;
    struct stat target;
    if (!ResolveForWrite(fromGamePath, from, false) || stat(from.c_str(), &source) != 0 ||
        !ResolveForWrite(toGamePath, to, true) || !Resolve(toGamePath, existing))
        return false;
    if (stat(existing.c_str(), &target) == 0)
    {
        // The target resolved to an existing entry: refuse unless it is the source itself under another case,
        // in which case the new name takes the case it was given.
        if (source.st_dev != target.st_dev || source.st_ino != target.st_ino)
            return false;
        const std::string_view given(toGamePath);
        const size_t separator = given.find_last_of("\\/");
        const std::string_view lastName =
            separator == std::string_view::npos ? given : given.substr(separator + 1);
        std::string lastUtf8;
        if (lastName.empty() || lastName == "." || !CodePage::ToUtf8(lastName, lastUtf8))
            return false;
        to.erase(to.find_last_of('/') + 1);
        to += lastUtf8;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool GameFiles::DeleteFile(const char* gamePath)
{
    std::string host;
    return ResolveForWrite(gamePath, host, false) && unlink(host.c_str()) == 0;
}

bool GameFiles::DeleteFolder(const char* gamePath)
{
    std::string host;
    // Neither the game folder nor the user folder itself is ever removed.
    return ResolveForWrite(gamePath, host, false) && host != root && host != userRoot &&
           rmdir(host.c_str()) == 0;
}

bool GameFiles::ListFolder(const char* gamePath, std::vector<FolderEntry>& entries)
{
    entries.clear();
    std::vector<std::string> names;
    if (!SplitGamePath(gamePath, names))
        return false;
    std::string host;
    bool listed = !userRoot.empty() && Follow(userRoot, names, host) && ListHostFolder(host, entries);
    std::vector<FolderEntry> inGame;
    if (Follow(root, names, host) && ListHostFolder(host, inGame))
    {
        listed = true;
        const size_t fromUser = entries.size();
        for (FolderEntry& item : inGame)
        {
            bool shadowed = false;
            for (size_t i = 0; i < fromUser && !shadowed; ++i)
                shadowed = EqualFolded(entries[i].name, item.name);
            if (!shadowed)
                entries.push_back(std::move(item));
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return LessFolded(a.name, b.name); });
    return listed;
}

bool GameFiles::SetReadOnly(const char* gamePath, bool readOnly)
{
    std::string host;
    struct stat info;
    if (!ResolveForWrite(gamePath, host, false) || stat(host.c_str(), &info) != 0)
        return false;
    const mode_t writable = S_IWUSR | S_IWGRP | S_IWOTH;
    const mode_t mode = readOnly ? (info.st_mode & ~writable) : (info.st_mode | S_IWUSR);
    return chmod(host.c_str(), mode & 07777) == 0;
}
