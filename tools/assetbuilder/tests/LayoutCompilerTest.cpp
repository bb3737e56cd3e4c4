/*
 * These tests compile JSON layout text into a Sprite and check either the result or the error
 * text. The fixture holds a hand-made table of two built pictures, so no picture has to be drawn,
 * and Compile() runs one layout against that table. The success test goes on through SpriteWriter
 * and Sprite::LoadFromFile, so its expectations describe what the loader gives back. The refusal
 * test looks for a fragment of the message after each failed compile.
 */
#include "LayoutCompiler.h"

#include "assets/SpriteWriter.h"
#include "platform/GameFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace
{
class LayoutCompilerTest : public ::testing::Test
{
protected:
    LayoutCompilerTest()
    {
        // The two pictures cover both ways a layout can refer to one: "SHEET#a" picks a named
        // frame, "ONE" takes the whole picture. Frame edges are inclusive, so 0 to 31 is 32 pixels
        // wide and the next frame starts at 32.
        BuiltPicture sheet;
        sheet.id = "SHEET";
        sheet.gamePath = "Data\\Sheet.tga";
        sheet.key = 0x000000;
        sheet.keyed = true;
        sheet.sheet = true;
        sheet.frames["a"] = {0, 0, 31, 31};
        sheet.frames["b"] = {32, 0, 63, 31};
        pictures["SHEET"] = sheet;
        BuiltPicture single;
        single.id = "ONE";
        single.gamePath = "Data\\One.tga";
        pictures["ONE"] = single;
    }

    bool Compile(const char* text, Sprite& sprite, std::string& error)
    {
        // The compiler gets a pointer to this tree, so the tree has to stay alive while it runs.
        // Each call replaces the tree of the call before.
        source = Json::parse(text);
        LayoutCompiler compiler(reader, pictures);
        bool ok = compiler.CompileSprite({&source, Bindings()}, sprite, error);
        // Taken before the local compiler goes out of scope, and also after a failed compile.
        files = compiler.TakePictureFiles();
        return ok;
    }

    TempDir dir;
    SourceReader reader;
    std::map<std::string, BuiltPicture> pictures;
    Json source;
    std::set<std::string> files;
};

TEST_F(LayoutCompilerTest, CompilesTheCompactAnimFormIntoWhatTheGameReads)
{
    Sprite compiled;
    std::string error;
    ASSERT_TRUE(Compile(R"({ "name": "P_TEST", "items": [ { "name": "Walk", "anims": [
        { "frames": ["SHEET#a", "SHEET#b", null], "frameTime": 0.1, "end": 0.5, "loop": true,
          "path": [[0, 1, 2], [1, 3, 4], [2, null]], "offset": [10, 20], "loopPath": true,
          "alpha": [[0, 0], [0.3, 1]] },
        null,
        { "picture": "ONE" } ] } ] })",
                        compiled, error))
        << error;
    // SHEET is used by two frames, yet its file is listed once.
    EXPECT_EQ(files, (std::set<std::string>{"Data\\Sheet.tga", "Data\\One.tga"}));

    // Through the game's writer and reader.
    GameFiles::SetRoot(dir.Path());
    ASSERT_EQ(SpriteWriter::WriteFile(compiled, "test.spr"), 1);
    Sprite sprite;
    ASSERT_EQ(sprite.LoadFromFile("test.spr"), 1);
    EXPECT_STREQ(sprite.Name().CStr(), "P_TEST");
    // The layout says "Walk" and the lookup says "walk": names match without regard to case. That
    // is why the other test refuses "A" and "a" as two items of the same name.
    const SpriteItem* item = sprite.Find("walk");
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->Count(), 3);
    // A null anim keeps its slot, so the anim after it is still found at index 2.
    EXPECT_EQ(item->GetAnim(1), nullptr);
    const SpriteAnim& a = *item->GetAnim(0);
    ASSERT_EQ(a.PictureCount(), 4); // three frames and the end
    // Frames 0.1 apart start at 0, 0.1 and 0.2. "end" adds a fourth time, 0.5, without a picture,
    // so the null frame lasts from 0.2 to 0.5.
    const float times[] = {0.0f, 0.1f, 0.2f, 0.5f};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(a.PictureTimes()[i], times[i]);
    const SpritePicture* second = a.GetPicture(1);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->Name().CStr(), "Data\\Sheet.tga");
    EXPECT_EQ(second->UseKey(), 1);
    ASSERT_NE(second->GetRect(), nullptr);
    EXPECT_EQ(*second->GetRect(), Rect(32, 0, 63, 31));
    EXPECT_EQ(a.GetPicture(2), nullptr);
    EXPECT_EQ(a.GetPicture(3), nullptr);
    EXPECT_EQ(a.LoopPictures(), 1);
    ASSERT_EQ(a.Positions().Count(), 3);
    ASSERT_TRUE(a.Positions()[1].has_value());
    // The offset is added to each position key: 3 + 10 = 13 and 4 + 20 = 24. The null key below
    // has no position to shift and stays empty.
    EXPECT_FLOAT_EQ(a.Positions()[1]->x, 13);
    EXPECT_FLOAT_EQ(a.Positions()[1]->y, 24);
    EXPECT_FALSE(a.Positions()[2].has_value());
    EXPECT_EQ(a.InterpolatePositions(), 1);
    EXPECT_EQ(a.LoopPositions(), 1);
    ASSERT_EQ(a.AlphaTimes().Count(), 2);
    EXPECT_FLOAT_EQ(a.AlphaTimes()[1], 0.3f);
    EXPECT_EQ(a.InterpolateAlphas(), 1);
    // "loop" and "loopPath" act on pictures and positions; neither makes the alphas loop.
    EXPECT_EQ(a.LoopAlphas(), 0);
    // Mid-way along the path, as the game will see it.
    Vector2 at;
    ASSERT_EQ(a.PositionAt(0.5f, at), 1);
    // Time 0.5 is halfway between the shifted keys (11, 22) and (13, 24).
    EXPECT_FLOAT_EQ(at.x, 12);
    EXPECT_FLOAT_EQ(at.y, 23);

    const SpriteAnim& one = *item->GetAnim(2);
    ASSERT_EQ(one.PictureCount(), 1);
    EXPECT_EQ(one.GetPicture(0)->GetRect(), nullptr);
    EXPECT_EQ(one.GetPicture(0)->UseKey(), 0);
    ASSERT_EQ(one.PositionAt(3.0f, at), 1); // an anim is always somewhere
}

TEST_F(LayoutCompilerTest, RefusesLayoutsTheGameWouldMisread)
{
    // Each layout is paired with a word its error must contain. The last one has a path key with a
    // time and a single number, where a usable key has a time with x and y, or a time with null.
    struct Case
    {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({ "name": "p_lower", "items": [] })", "upper case"},
        {R"({ "name": "P", "items": [ { "name": "A", "anims": [] }, { "name": "a", "anims": [] } ] })",
         "two items"},
        {R"({ "name": "P", "items": [ { "name": "A", "anims": [ { "picture": "NOPE" } ] } ] })",
         "unknown picture"},
        {R"({ "name": "P", "items": [ { "name": "A", "anims": [ { "picture": "SHEET#c" } ] } ] })",
         "no frame"},
        {R"({ "name": "P", "items": [ { "name": "A", "anims": [ { "picture": "SHEET" } ] } ] })", "sheet"},
        {R"({ "name": "P", "items": [ { "name": "A", "anims": [ { "frames": ["ONE", "ONE"] } ] } ] })",
         "frameTime"},
        {R"({ "name": "P", "items": [ { "name": "A", "anims": [ { "frames": ["ONE", "ONE"], "times": [1, 0] } ] } ] })",
         "backwards"},
        {R"({ "name": "P", "items": [ { "name": "A", "anims": [ { "path": [[0, 1]] } ] } ] })",
         "position key"},
    };
    for (const Case& c : cases)
    {
        Sprite sprite;
        std::string error;
        // The fixture's reader is shared by all cases, so it is replaced here to keep an error of
        // one case from being found in the next.
        reader = SourceReader();
        EXPECT_FALSE(Compile(c.text, sprite, error)) << c.text;
        // Failing is not enough: the message has to show that the layout was refused for the
        // expected reason.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    }
}
} // namespace
