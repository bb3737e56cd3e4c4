#include "app/Program.h"
#include "game/TandovalGame.h"
#include "platform/GameFiles.h"
#include "platform/GameFolder.h"
#include "platform/WebPlatform.h"

#include <emscripten.h>
#include <memory>

// The game in a web page. The page's glue (web/storage.js) has loaded the user folder from the browser's
// storage before this runs; the loop's passes run from the browser's animation frames, since a page may
// never block.
namespace
{
// Where the page's packed data appears.
constexpr const char* GAME_FOLDER = "/game";

EM_JS(void, UserFilesChanged, (), { Module.tandovalUserFilesChanged(); });
EM_JS(void, GameEnded, (int exitCode), { Module.tandovalGameEnded(exitCode); });
// A game that cannot start (no canvas to draw into, no data) must not end like a quit: the page would start
// it again and again.
EM_JS(void, GameFailedToStart, (), {
    if (Module.onGameFailedToStart)
        Module.onGameFailedToStart();
});

Program* program = nullptr;

// Every waiting message, then one frame, as the desktop loop does between two frames. A pass that had to
// wait finds nothing (the window stopped): then the browser's next frame looks again.
void RunFrame()
{
    for (;;)
    {
        const Program::Pass pass = program->RunPass();
        if (pass == Program::Ended)
        {
            emscripten_cancel_main_loop();
            GameEnded(program->Shutdown());
            return;
        }
        if (pass == Program::Idle || program->LastMessage().message == WM_NULL)
            return;
    }
}
} // namespace

int main()
{
    GameFolder::Enter(GAME_FOLDER);
    // Both live as long as the page: main returns at once and the frames go on without it.
    static WebPlatform platform;
    static Program webProgram(platform);
    program = &webProgram;
    GameFiles::SetWriteListener(UserFilesChanged);
    if (!program->Start([] { return std::make_unique<TandovalGame>(); }))
    {
        program->Shutdown();
        GameFailedToStart();
        return 0;
    }
    emscripten_set_main_loop(RunFrame, 0, 0);
    return 0;
}
