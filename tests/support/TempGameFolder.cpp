/*
 * Saves the current game root, redirects it here, and restores it on destruction.
 */
#include "support/TempGameFolder.h"

#include "platform/GameFiles.h"

TempGameFolder::TempGameFolder() : previousRoot(GameFiles::Root())
{
    GameFiles::SetRoot(Path());
}

TempGameFolder::~TempGameFolder()
{
    GameFiles::SetRoot(previousRoot);
}
