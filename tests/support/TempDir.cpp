/*
 * Creates a uniquely named folder, then writes, reads and lists files by names relative to it.
 * Snapshot takes its order from Tree and its bytes from ReadFile, so two results can be compared
 * directly.
 */
#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tandoval-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and path can be set
    // only afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // Tests may leave read-only entries behind; make everything writable before removing it.
    for (auto& entry : std::filesystem::recursive_directory_iterator(path, ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path, ignored);
}

void TempDir::WriteFile(const std::string& name, const std::string& bytes) const
{
    std::filesystem::path file = std::filesystem::path(path) / name;
    // ofstream creates no folders: without this, "game/Data/Red.tga" could not be written into a
    // fresh folder.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::ReadFile(const std::string& name) const
{
    std::ifstream in(std::filesystem::path(path) / name, std::ios::binary);
    std::ostringstream bytes;
    // A file that cannot be opened gives an empty string, the same as an empty file.
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> TempDir::Tree() const
{
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
        paths.push_back(std::filesystem::relative(entry.path(), path).string());
    // Directory iteration has no guaranteed order.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::string> TempDir::Snapshot() const
{
    std::vector<std::string> entries = Tree();
    for (std::string& entry : entries)
    {
        // Folders keep their bare name; an empty file still gets ": " after it.
        if (!std::filesystem::is_directory(std::filesystem::path(path) / entry))
            entry += ": " + ReadFile(entry);
    }
    return entries;
}
