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

bool StatPath(const char* gamePath, struct stat& info)
{
    std::string host;
    return GameFiles::Resolve(gamePath, host) && stat(host.c_str(), &info) == 0;
}
} // namespace

void GameFiles::SetRoot(const std::string& hostFolder)
{
    root = hostFolder;
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    if (root.empty())
        root = ".";
}

const std::string& GameFiles::Root()
{
    return root;
}

bool GameFiles::Resolve(const char* gamePath, std::string& hostPath)
{
    if (!gamePath)
        return false;
    const bool drive =
        ((gamePath[0] >= 'A' && gamePath[0] <= 'Z') || (gamePath[0] >= 'a' && gamePath[0] <= 'z')) &&
        gamePath[1] == ':';
    if (gamePath[0] == '\\' || gamePath[0] == '/' || drive)
        return false;

    std::string host = root;
    bool matching = true;
    std::string name;
    std::string match;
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
        if (component == "..")
            return false;
        if (!CodePage::ToUtf8(component, name))
            return false;
        // Once a component is missing, nothing below it can exist: the rest keeps the case it was given.
        matching = matching && MatchName(host, name, match);
        host += '/';
        host += matching ? match : name;
    }
    hostPath = host;
    return true;
}

FILE* GameFiles::Open(const char* gamePath, const char* mode)
{
    std::string host;
    if (!Resolve(gamePath, host))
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
    return Resolve(gamePath, host) && mkdir(host.c_str(), 0777) == 0;
}

bool GameFiles::Rename(const char* fromGamePath, const char* toGamePath)
{
    std::string from;
    std::string to;
    if (!Resolve(fromGamePath, from) || !Resolve(toGamePath, to))
        return false;
    struct stat source;
    struct stat target;
    if (stat(from.c_str(), &source) != 0)
        return false;
    if (stat(to.c_str(), &target) == 0)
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
    return Resolve(gamePath, host) && unlink(host.c_str()) == 0;
}

bool GameFiles::DeleteFolder(const char* gamePath)
{
    std::string host;
    // The game folder itself is never removed.
    return Resolve(gamePath, host) && host != root && rmdir(host.c_str()) == 0;
}

bool GameFiles::ListFolder(const char* gamePath, std::vector<FolderEntry>& entries)
{
    entries.clear();
    std::string host;
    if (!Resolve(gamePath, host))
        return false;
    DIR* dir = opendir(host.c_str());
    if (!dir)
        return false;
    while (const dirent* entry = readdir(dir))
    {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        FolderEntry item;
        struct stat info;
        if (!CodePage::FromUtf8(entry->d_name, item.name) || item.name.find('\\') != std::string::npos ||
            stat((host + '/' + entry->d_name).c_str(), &info) != 0)
            continue;
        item.isFolder = S_ISDIR(info.st_mode);
        item.readOnly = (info.st_mode & S_IWUSR) == 0;
        entries.push_back(std::move(item));
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return LessFolded(a.name, b.name); });
    return true;
}

bool GameFiles::SetReadOnly(const char* gamePath, bool readOnly)
{
    std::string host;
    struct stat info;
    if (!Resolve(gamePath, host) || stat(host.c_str(), &info) != 0)
        return false;
    const mode_t writable = S_IWUSR | S_IWGRP | S_IWOTH;
    const mode_t mode = readOnly ? (info.st_mode & ~writable) : (info.st_mode | S_IWUSR);
    return chmod(host.c_str(), mode & 07777) == 0;
}
