/*
 * Checks the game's data files, builds the data all scenes share, then fills the scene table and
 * picks the first scene. RegisterScenes and AddScene dereference sharedData unchecked, so
 * CreateSharedData must have succeeded before them.
 */
#include "game/TandovalGame.h"

#include "app/GameSharedData.h"
#include "core/FileReadStream.h"
#include "core/Log.h"
#include "game/GameDataCheck.h"
#include "graphics/DrawDevice.h"
#include "platform/GameFiles.h"
#include "play/PlayScene.h"
#include "scenes/CreditsScene.h"
#include "scenes/GalleryScene.h"
#include "scenes/HighScoreScene.h"
#include "scenes/HowToPlayScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/OptionsScene.h"
#include "scenes/ProfileScene.h"
#include "scenes/TitleScene.h"
#include "ui/Toolkit.h"

#include <memory>

#include <new>

TandovalGame::TandovalGame() = default;

// Defined here, where Toolkit is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
TandovalGame::~TandovalGame() = default;

int TandovalGame::CheckData(std::string& message)
{
    const std::vector<std::string> broken = GameDataCheck::Run();
    // On success message is left as the caller passed it.
    if (broken.empty())
        return 1;
    message = GameDataCheck::Message(broken, GameFiles::Root(), GameFiles::UserFolder());
    return 0;
}

int TandovalGame::CreateSharedData()
{
    DrawDevice::Create();
    // A repeated call keeps the existing data and toolkit, but still runs the base class step
    // below.
    if (!sharedData)
    {
        auto* data = new (std::nothrow) GameSharedData();
        if (!data)
            return 0;
        sharedData.reset(data);
        // Every scene's controls draw with these; what fails to load is logged and drawn without.
        toolkit = std::make_unique<Toolkit>();
        toolkit->Load();
        FileReadStream fontFile("Font2.vfn", FileReadStream::DEFAULT_BUFFER_SIZE);
        // A font file that does not open is logged and set-up goes on; it does not turn the result
        // into 0.
        if (fontFile.IsOpen())
            data->gameFont.ReadFromStream(fontFile);
        else
            WriteLog("NotReady");
    }
    return Game::CreateSharedData();
}

int TandovalGame::RegisterScenes(int)
{
    // The scenes join the table here, each under its key, in the table's order; the loading scene is entered
    // first.
    AddScene("SCENE_SELECT_PROFILE", std::make_unique<ProfileScene>());
    AddScene("SCENE_CREDIT", std::make_unique<CreditsScene>());
    AddScene("SCENE_LOAD", std::make_unique<LoadingScene>());
    AddScene("SCENE_MAIN_MENU", std::make_unique<MainMenuScene>());
    AddScene("SCENE_OPTION", std::make_unique<OptionsScene>());
    AddScene("SCENE_TITLE", std::make_unique<TitleScene>());
    AddScene("SCENE_HIGH_SCORE", std::make_unique<HighScoreScene>());
    AddScene("SCENE_GALLERY", std::make_unique<GalleryScene>());
    AddScene("SCENE_HOWTOPLAY", std::make_unique<HowToPlayScene>());
    AddScene("STD_GAMEPLAY", std::make_unique<PlayScene>());
    // Comes after the AddScene calls, so the key is already in the table.
    sharedData->SwitchTo("SCENE_LOAD");
    GameSharedData* data = GetGameSharedData();
    data->aboutText = "Tandoval";
    data->helpText = "Turn the track blocks so that the train can cross the board.";
    return 1;
}

void TandovalGame::AddScene(const char* key, std::unique_ptr<Scene> scene)
{
    // The key is set before release() empties the pointer and hands the scene to the table.
    scene->key = key;
    sharedData->AddScene(scene.release());
}

GameSharedData* TandovalGame::GetGameSharedData() const
{
    // The cast is unchecked; it holds because CreateSharedData stores a GameSharedData here.
    return static_cast<GameSharedData*>(sharedData.get());
}
