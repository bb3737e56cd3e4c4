#pragma once

#include "core/Array.h"
#include "core/String.h"

// Each player has a folder named after him below "profile"; "profile\nplay.dat" remembers the current player.

// The longest name a player may take, in bytes of the game's code page. Each byte is at most three bytes of
// UTF-8 on disk, so the folder's name stays far below the 255 bytes a file system allows.
constexpr int32_t MAX_PLAYER_NAME_BYTES = 32;

// A name that can be one folder of its own: not empty, no "\", "/", ":" or NUL, and not only dots.
bool IsPlainFolderName(const String& name);
// Names that begin with "nplay.dat" in any case: they would take the place of "nplay.dat" or of a temporary
// file of its save ("nplay.dat.tmp", "nplay.dat.tmp1" ...).
bool IsReservedName(const String& name);
// A name the players' panel accepts: a plain folder name, not reserved, at most MAX_PLAYER_NAME_BYTES long.
bool IsPlayerName(const String& name);
// Whether a player other than the one at except (-1 for none) has the folder of that name. Game paths ignore
// letter case, so two names that differ only in case are one folder.
bool IsNameTaken(const Array<String>& names, const String& name, int32_t except);

// "profile\" + the player's name; empty when there is no current player or the name cannot be a folder
// name (or is reserved), and then nothing of that player is read or written.
String ProfileFolder(const String& playerName);

// A file in the player's folder ("profile.dat", "storycontinue.dat"); empty when ProfileFolder is.
String ProfileFile(const String& playerName, const char* fileName);

// The names of the players' folders below "profile", in name order: plain folders only (a read-only one, a
// file, or a folder at the current player's file's name is no profile). Without the folder "profile" the list
// is empty and the log says so.
void ListProfileFolders(Array<String>& names);
// Whether at least one player has a profile folder.
bool AnyProfileExists();

// Make and rename a player's folder ("profile" is made first when it is missing). 1 when done; otherwise
// the log names the folder and nothing changed. A rename onto another case of the same name is allowed.
int CreateProfileFolder(const String& playerName);
int RenameProfileFolder(const String& oldName, const String& newName);

// Reads the current player's name from "profile\nplay.dat"; a missing file leaves it as it was.
// 1 when the file was opened.
int LoadCurrentPlayer(String& playerName);

// Writes the current player's name to "profile\nplay.dat"; 1 when it was saved.
int SaveCurrentPlayer(const String& playerName);
