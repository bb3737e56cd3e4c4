#include "app/Program.h"
#include "game/TandovalGame.h"
#include "platform/GameFolder.h"
#include "platform/SdlPlatform.h"

#include <memory>

// The game runs in its game folder, found from wherever it was started; what it writes goes there too, or
// to the player's own folder when the game is installed.
int main()
{
    GameFolder::Enter(GameFolder::ExecutableFolder());
    SdlPlatform platform;
    Program program(platform);
    return program.Run([] { return std::make_unique<TandovalGame>(); });
}
