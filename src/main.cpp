#include "app/Program.h"
#include "game/TandovalGame.h"
#include "platform/SdlPlatform.h"

#include <memory>

// The game runs in its game folder: the working directory holds the binary's data, profiles and logs.
int main()
{
    SdlPlatform platform;
    Program program(platform);
    return program.Run([] { return std::make_unique<TandovalGame>(); });
}
