// "Data\Credits.txt": the lines of the credits, drawn with the game's own credits font into the picture that
// rolls up the screen. The game's data comes from the working directory (the game folder); the text is read
// from a user folder beside it, which every read looks at first. Whatever the text holds, the lines stay
// within their limit and the picture has the size they call for, or there is none.
#include "FuzzPictures.h"

#include "platform/GameFiles.h"
#include "scenes/CreditsScene.h"
#include "support/TempDir.h"

namespace
{
constexpr int32_t WIDTH = 400;

// The font in its three colours, loaded once as the scene does when it comes in.
struct CreditsStage
{
    CreditsStage()
    {
        PreparePictures();
        GameFiles::SetRoot(".", user.Path());
        fonts.Load();
        // Run anywhere but in the game folder, the target would test nothing.
        FUZZ_CHECK(fonts.fill.LineHeight() > 0);
    }

    TempDir user;
    CreditsScene::CreditFonts fonts;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CreditsStage stage;
    stage.user.WriteFile("Data/Credits.txt", FuzzBytes(data, size));

    const Array<String> lines = ReadCreditLines("Data\\Credits.txt");
    FUZZ_CHECK(lines.Count() <= MAX_CREDIT_LINES);
    Surface text;
    if (!CreditsScene::RenderCredits(text, WIDTH, stage.fonts, lines))
    {
        FUZZ_CHECK(text.Width() == 0 && text.Height() == 0);
        return 0;
    }
    FUZZ_CHECK(text.Width() == WIDTH && text.Height() == (lines.Count() + 1) * stage.fonts.fill.LineHeight());
    CheckSurface(text.GetDDSurface());
    return 0;
}
