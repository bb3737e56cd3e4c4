#include "platform/MessageBox.h"

#include "platform/QuitSignal.h"

#include <SDL.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// How often a parent waiting for its box looks for a quit signal.
constexpr useconds_t SIGNAL_POLL_US = 50000;

MessageBox::Recorder& TheRecorder()
{
    static MessageBox::Recorder recorder;
    return recorder;
}

void ToStderr(const char* text, const char* caption)
{
    if (*caption)
        std::fprintf(stderr, "%s: %s\n", caption, text);
    else
        std::fprintf(stderr, "%s\n", text);
}

// The box is shown by a child process of its own group, so that a quit signal can take it down (SDL's box
// waits for its window alone). True when the box was shown, or taken down by a signal.
bool ShowOnScreen(const char* text, const char* caption)
{
    const pid_t child = fork();
    if (child < 0)
        return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr) == 0;
    if (child == 0)
    {
        setpgid(0, 0);
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        // Before the game's window the box needs the video of its own; SDL must not catch the signals here.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            _exit(1);
        _exit(SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr) == 0 ? 0 : 1);
    }
    setpgid(child, child);
    int status = 0;
    for (;;)
    {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0 && errno != EINTR)
            return false;
        if (QuitSignal::Requested())
        {
            // The whole group: SDL may show the box from a process of its own below the child.
            kill(-child, SIGTERM);
            kill(child, SIGTERM);
            while (waitpid(child, &status, 0) < 0 && errno == EINTR)
            {
            }
            return true;
        }
        usleep(SIGNAL_POLL_US);
    }
}

// An ordinary box shows on the screen only once the game's video is up; a box the program ends after always
// goes to stderr too, and to the screen wherever it can.
void Present(const char* text, const char* caption, bool ending)
{
    const char* shownText = text ? text : "";
    const char* shownCaption = caption ? caption : "";
    if (TheRecorder())
    {
        TheRecorder()(shownText, shownCaption);
        return;
    }
    if (ending)
    {
        ToStderr(shownText, shownCaption);
        ShowOnScreen(shownText, shownCaption);
    }
    else if (!SDL_WasInit(SDL_INIT_VIDEO) || !ShowOnScreen(shownText, shownCaption))
    {
        ToStderr(shownText, shownCaption);
    }
}
} // namespace

void MessageBox::Show(const char* text, const char* caption)
{
    Present(text, caption, false);
}

void MessageBox::ShowError(const char* text, const char* caption)
{
    Present(text, caption, true);
}

MessageBox::Recorder MessageBox::SetRecorder(Recorder recorder)
{
    Recorder previous = std::move(TheRecorder());
    TheRecorder() = std::move(recorder);
    return previous;
}
