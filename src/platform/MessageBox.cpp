#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>

namespace
{
MessageBox::Recorder& TheRecorder()
{
    static MessageBox::Recorder recorder;
    return recorder;
}
} // namespace

void MessageBox::Show(const char* text, const char* caption)
{
    const char* shownText = text ? text : "";
    const char* shownCaption = caption ? caption : "";
    if (TheRecorder())
    {
        TheRecorder()(shownText, shownCaption);
        return;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, shownCaption, shownText, nullptr) == 0)
        return;
    if (*shownCaption)
        std::fprintf(stderr, "%s: %s\n", shownCaption, shownText);
    else
        std::fprintf(stderr, "%s\n", shownText);
}

void MessageBox::SetRecorder(Recorder recorder)
{
    TheRecorder() = std::move(recorder);
}
