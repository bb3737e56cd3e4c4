#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Every file and folder the game names goes through here. The game names paths relative to its game
// folder, with backslashes and in any case ("DATA\SOUND\BOMB.WAV"); each component is matched without
// regard to case against what exists, and a new file or folder keeps the case it was given. Names are
// single-byte text in the game's code page (Windows-874) and UTF-8 on disk. Absolute paths and ".."
// components are refused, so no name read from a file or typed by the player reaches outside the game folder.
class GameFiles
{
public:
    struct FolderEntry
    {
        std::string name; // Windows-874 bytes
        bool isFolder = false;
        bool readOnly = false;
    };

    // The folder that game paths are relative to; the working directory unless set (tests use a temporary
    // tree).
    static void SetRoot(const std::string& hostFolder);
    static const std::string& Root();

    // The host path of a game path: existing components matched without regard to case, the rest kept as
    // given. Returns false when the path is refused (absolute, "..", or a byte with no Unicode form).
    // Empty and "." components are ignored, so "" names the game folder itself.
    static bool Resolve(const char* gamePath, std::string& hostPath);

    // fopen on the resolved path; nullptr when refused, when the path is a folder or when the C library
    // fails.
    static FILE* Open(const char* gamePath, const char* mode);

    static bool Exists(const char* gamePath);
    static bool IsFolder(const char* gamePath);
    // Fails when anything of that name exists already, in any case.
    static bool CreateFolder(const char* gamePath);
    // Fails when the target exists as another entry; a change of case alone is allowed.
    static bool Rename(const char* fromGamePath, const char* toGamePath);
    static bool DeleteFile(const char* gamePath);
    // Removes an empty folder.
    static bool DeleteFolder(const char* gamePath);

    // The entries of a folder in name order ("." and ".." left out; names with no Windows-874 form, or with
    // a backslash, which the game would take for a separator, are skipped).
    static bool ListFolder(const char* gamePath, std::vector<FolderEntry>& entries);

    // Read-only attribute: setting it clears every write permission, clearing it gives the owner write
    // access.
    static bool SetReadOnly(const char* gamePath, bool readOnly);
};
