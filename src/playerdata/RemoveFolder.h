#pragma once

#include "core/String.h"

// Removes a folder (a game path such as "profile\Ann") with everything below it, depth first; in an
// installed game the one in the user folder, never anything of the game folder. Entries that
// are read-only or belong to another user are first made deletable; a permission change that fails is shown
// in a message box and the deletion is attempted regardless. A symbolic link is removed as a link and never
// followed, so nothing outside the folder is ever changed. Returns 1 when the folder itself was removed.
int RemoveFolder(const String& path);
