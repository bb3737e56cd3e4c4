// Game paths come from data files and from what the player types (profile names). Whatever the bytes, a
// path resolves inside the game folder or the user folder, component by component, or is refused; every
// write, rename and removal lands in the user folder and the game folder never changes. The code-page
// conversion of names on disk is exact both ways. The input is one path, or two separated by a NUL (a
// rename's source and target).
#include "FuzzCheck.h"

#include "platform/CodePage.h"
#include "platform/GameFiles.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <vector>

namespace
{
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

std::vector<std::string_view> Split(std::string_view path, std::string_view separators)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size())
    {
        const size_t end = std::min(path.find_first_of(separators, start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

bool Below(const std::string& host, const std::string& folder)
{
    return host.compare(0, folder.size(), folder) == 0 &&
           (host.size() == folder.size() || host[folder.size()] == '/');
}

// One host component for each game component below the folder, the same name but for the case of ASCII
// letters.
void CheckComponents(const std::string& gamePath, const std::string& host, const std::string& folder)
{
    const std::vector<std::string_view> given = Split(gamePath, "\\/");
    const std::vector<std::string_view> resolved = Split(std::string_view(host).substr(folder.size()), "/");
    FUZZ_CHECK(given.size() == resolved.size());
    for (size_t i = 0; i < given.size(); ++i)
    {
        FUZZ_CHECK(given[i] != ".." && resolved[i] != "..");
        std::string name;
        FUZZ_CHECK(CodePage::FromUtf8(resolved[i], name));
        FUZZ_CHECK(EqualFolded(name, given[i]));
    }
}

void CheckCodePage(std::string_view bytes)
{
    std::string there;
    std::string back;
    if (CodePage::ToUtf8(bytes, there))
    {
        FUZZ_CHECK(CodePage::FromUtf8(there, back));
        FUZZ_CHECK(back == bytes);
    }
    if (CodePage::FromUtf8(bytes, there))
    {
        FUZZ_CHECK(CodePage::ToUtf8(there, back));
        FUZZ_CHECK(back == bytes);
    }
    // The lenient forms drop what has no form, so what they give always converts strictly.
    FUZZ_CHECK(CodePage::FromUtf8(CodePage::ToUtf8Lenient(bytes), back));
    FUZZ_CHECK(CodePage::ToUtf8(CodePage::FromUtf8Lenient(bytes), back));
}

// Every entry below a host folder with its size: what must stay as it was.
std::vector<std::pair<std::string, uintmax_t>> Tree(const std::string& folder)
{
    std::vector<std::pair<std::string, uintmax_t>> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        entries.emplace_back(entry.path().string(), entry.is_regular_file() ? entry.file_size() : 0);
    std::sort(entries.begin(), entries.end());
    return entries;
}

// A few names to match in both folders: nested folders, a case clash and a Thai name (stored as UTF-8).
void PlantGame(const TempDir& temp)
{
    temp.WriteFile("game/Data/Sound.dat", "1");
    temp.WriteFile("game/DATA/SOUND/BOMB.WAV", "RIFF");
    temp.WriteFile("game/profile/Ann/profile.dat", "");
    temp.WriteFile("game/profile/ann/profile.dat", "");
    temp.WriteFile("game/profile/\xE0\xB8\x81/nplay.dat", "");
}

void PlantUser(const TempDir& temp)
{
    temp.WriteFile("user/profile/Ann/storycontinue.dat", "");
    temp.WriteFile("user/Log/2006_01_09.txt", "");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TempDir temp;
    static const bool planted = (PlantGame(temp), PlantUser(temp), true);
    static const auto gameTree = Tree(temp / "game");
    (void)planted;
    GameFiles::SetRoot(temp / "game", temp / "user");
    const std::string& game = GameFiles::Root();
    const std::string& user = GameFiles::UserFolder();

    const std::string bytes = FuzzBytes(data, size);
    CheckCodePage(bytes);
    // The game hands paths over as C strings: each ends at the first NUL.
    const std::string path = bytes.c_str();
    const std::string other = path.size() < bytes.size() ? bytes.c_str() + path.size() + 1 : "";
    const char* gamePath = path.c_str();

    std::string host;
    if (GameFiles::Resolve(gamePath, host))
    {
        FUZZ_CHECK(Below(host, game) || Below(host, user));
        CheckComponents(path, host, Below(host, user) ? user : game);
    }
    for (const bool makeFolders : {false, true})
    {
        if (GameFiles::ResolveForWrite(gamePath, host, makeFolders))
        {
            FUZZ_CHECK(Below(host, user));
            CheckComponents(path, host, user);
        }
    }
    GameFiles::Exists(gamePath);
    GameFiles::IsFolder(gamePath);
    if (FILE* file = GameFiles::Open(gamePath, "rb"))
        std::fclose(file);
    std::vector<GameFiles::FolderEntry> entries;
    GameFiles::ListFolder(gamePath, entries);

    GameFiles::MakeFolders(gamePath);
    GameFiles::CreateFolder(gamePath);
    GameFiles::DeleteFolder(gamePath);
    if (FILE* file = GameFiles::Open(gamePath, "wb"))
        std::fclose(file);
    GameFiles::Rename(gamePath, other.c_str());
    GameFiles::SetReadOnly(other.c_str(), true);
    GameFiles::SetReadOnly(other.c_str(), false);
    GameFiles::DeleteFile(other.c_str());
    GameFiles::DeleteFile(gamePath);
    FUZZ_CHECK(Tree(game) == gameTree);

    // The next input starts from the same user folder.
    std::error_code ignored;
    std::filesystem::remove_all(temp / "user", ignored);
    PlantUser(temp);
    return 0;
}
