#pragma once

#include "core/Array.h"
#include "core/String.h"

// Each player has a folder named after him below "profile"; "profile\nplay.dat" remembers the current player.

// A name that can be one folder of its own: not empty, no "\", "/", ":" or NUL, and not only dots.
bool IsPlainFolderName(const String& name);

// "profile\" + the player's name; empty when there is no current player or the name cannot be a folder
// name, and then nothing of that player is read or written.
String ProfileFolder(const String& playerName);

// A file in the player's folder ("profile.dat", "storycontinue.dat"); empty when ProfileFolder is.
String ProfileFile(const String& playerName, const char* fileName);

// The names of the players' folders below "profile", in name order: plain folders only (a read-only one, or
// a file, is no profile). Without the folder "profile" the list is empty and the log says so.
void ListProfileFolders(Array<String>& names);
// Whether at least one player has a profile folder.
bool AnyProfileExists();

// Reads the current player's name from "profile\nplay.dat"; a missing file leaves it as it was.
// 1 when the file was opened.
int LoadCurrentPlayer(String& playerName);

// Writes the current player's name to "profile\nplay.dat"; 1 when it was saved.
int SaveCurrentPlayer(const String& playerName);
