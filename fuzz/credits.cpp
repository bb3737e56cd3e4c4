// "Data\Credits.txt": the lines of the credits, drawn with the game's own credits font into the picture that
// rolls up the screen. The game's data comes from the working directory (the game folder); the text is read
// from a user folder beside it, which every read looks at first. Whatever the text holds, the lines stay
// within their limit and the picture has the size they call for, or there is none.
#include "FuzzPictures.h"

#include "assets/Font.h"
#include "platform/GameFiles.h"
#include "scenes/CreditsScene.h"
#include "support/TempDir.h"

namespace
{
constexpr int32_t WIDTH = 400;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TempDir user;
    static const int32_t lineHeight = []
    {
        PreparePictures();
        GameFiles::SetRoot(".", user.Path());
        Font font;
        // Run anywhere but in the game folder, the target would test nothing.
        FUZZ_CHECK(font.LoadMetrics("Data\\Credits.vfn") && font.LineHeight() > 0);
        return font.LineHeight();
    }();
    user.WriteFile("Data/Credits.txt", FuzzBytes(data, size));

    const Array<String> lines = ReadCreditLines("Data\\Credits.txt");
    FUZZ_CHECK(lines.Count() <= MAX_CREDIT_LINES);
    Surface text;
    if (!CreditsScene::RenderCredits(text, WIDTH))
    {
        FUZZ_CHECK(text.Width() == 0 && text.Height() == 0);
        return 0;
    }
    FUZZ_CHECK(text.Width() == WIDTH && text.Height() == (lines.Count() + 1) * lineHeight);
    CheckSurface(text.GetDDSurface());
    return 0;
}
