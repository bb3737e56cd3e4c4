// Font files (.vfn): glyph rectangles for every byte, the Thai mark shifts and an optional embedded glyph
// picture in black and white runs. Whatever the file holds, it is read or refused (and then the font is
// empty), and text in every byte lays out and draws.
#include "FuzzSprites.h"

#include "assets/Font.h"
#include "core/Constants.h"

namespace
{
// Every byte once, then Thai with stacked marks, sara am and line feeds: every branch of the layout.
String Sample()
{
    String text;
    for (int code = 1; code < 256; ++code)
        text += static_cast<char>(code);
    text += "\n\xBB\xD4\xE8\xBD\xD1\xE9\xA1\xD3\xE8\xBF\xD8\xE9\n\xCC\xD7\xE8\xA1\xD3 Tandoval 0123";
    return text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzStage stage;
    static const String sample = Sample();
    stage.game.WriteFile("Data/fuzz.vfn", FuzzBytes(data, size));

    Font font;
    if (!font.LoadMetrics("DATA\\FUZZ.VFN"))
    {
        FUZZ_CHECK(font.LineHeight() == 0 && font.GetPicture().Width() == 0);
        return 0;
    }
    FUZZ_CHECK(font.TextWidth(sample) >= 0 && font.TextHeight(sample) >= 0);
    font.SetColor(COLOR_BLACK);
    font.DrawText(stage.display, 10, 10, sample, COLOR_WHITE, 0, 1.0f);
    font.SetColor(Color(255, 200, 0));
    font.DrawText(*stage.display.GetBackBuffer().GetGC(), -5, 470, sample, COLOR_WHITE, 1, 0.5f);
    return 0;
}
