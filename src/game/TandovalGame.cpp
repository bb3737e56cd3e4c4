#include "game/TandovalGame.h"

#include "app/GameSharedData.h"
#include "core/FileReadStream.h"
#include "core/Log.h"
#include "graphics/DrawDevice.h"

#include <new>

int TandovalGame::CreateSharedData()
{
    DrawDevice::Create();
    if (!sharedData)
    {
        auto* data = new (std::nothrow) GameSharedData();
        if (!data)
            return 0;
        sharedData.reset(data);
        FileReadStream fontFile("Font2.vfn", FileReadStream::DEFAULT_BUFFER_SIZE);
        if (fontFile.IsOpen())
            data->gameFont.ReadFromStream(fontFile);
        else
            WriteLog("NotReady");
    }
    return Game::CreateSharedData();
}

int TandovalGame::RegisterScenes(int)
{
    // The scenes join the table here, each under its key, as they are built; the loading scene comes first.
    sharedData->SwitchTo("SCENE_LOAD");
    GameSharedData* data = GetGameSharedData();
    data->aboutText = "Tandoval";
    data->helpText = "Turn the track blocks so that the train can cross the board.";
    return 1;
}

GameSharedData* TandovalGame::GetGameSharedData() const
{
    return static_cast<GameSharedData*>(sharedData.get());
}
