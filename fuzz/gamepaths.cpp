// Game paths come from data files and from what the player types (profile names). Whatever the bytes, a
// path resolves inside the game folder, component by component, or is refused; and the code-page
// conversion of names on disk is exact both ways.
#include "FuzzCheck.h"

#include "platform/CodePage.h"
#include "platform/GameFiles.h"
#include "support/TempGameFolder.h"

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

void CheckResolved(const std::string& gamePath, const std::string& host)
{
    const std::string& root = GameFiles::Root();
    FUZZ_CHECK(host.compare(0, root.size(), root) == 0);
    FUZZ_CHECK(host.size() == root.size() || host[root.size()] == '/');
    // One host component for each game component, the same name but for the case of ASCII letters.
    const std::vector<std::string_view> given = Split(gamePath, "\\/");
    const std::vector<std::string_view> resolved = Split(std::string_view(host).substr(root.size()), "/");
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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TempGameFolder game;
    static bool planted = false;
    if (!planted)
    {
        // A few names to match: nested folders, a case clash and a Thai name (stored as UTF-8).
        game.WriteFile("Data/Sound.dat", "1");
        game.WriteFile("DATA/SOUND/BOMB.WAV", "RIFF");
        game.WriteFile("profile/Ann/profile.dat", "");
        game.WriteFile("profile/ann/profile.dat", "");
        game.WriteFile("profile/\xE0\xB8\x81/nplay.dat", "");
        planted = true;
    }
    const std::string bytes = FuzzBytes(data, size);
    CheckCodePage(bytes);

    // The game hands paths over as C strings: they end at the first NUL.
    const std::string gamePath = bytes.c_str();
    std::string host;
    if (GameFiles::Resolve(gamePath.c_str(), host))
        CheckResolved(gamePath, host);
    GameFiles::Exists(gamePath.c_str());
    GameFiles::IsFolder(gamePath.c_str());
    if (FILE* file = GameFiles::Open(gamePath.c_str(), "rb"))
        std::fclose(file);
    std::vector<GameFiles::FolderEntry> entries;
    GameFiles::ListFolder(gamePath.c_str(), entries);
    return 0;
}
