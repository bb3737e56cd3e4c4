#include "LayoutCompiler.h"

#include <gtest/gtest.h>

namespace
{
class LayoutCompilerTest : public ::testing::Test
{
protected:
    LayoutCompilerTest()
    {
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

    bool Compile(const char* text, LayoutSprite& sprite, std::string& error)
    {
        source = Json::parse(text);
        LayoutCompiler compiler(reader, pictures);
        bool ok = compiler.Sprite({&source, Bindings()}, sprite, error);
        files = compiler.TakePictureFiles();
        return ok;
    }

    SourceReader reader;
    std::map<std::string, BuiltPicture> pictures;
    Json source;
    std::set<std::string> files;
};

TEST_F(LayoutCompilerTest, CompilesTheCompactAnimForm)
{
    LayoutSprite sprite;
    std::string error;
    ASSERT_TRUE(Compile(R"({ "name": "P_TEST", "items": [ { "name": "Walk", "anims": [
        { "frames": ["SHEET#a", "SHEET#b", null], "frameTime": 0.1, "end": 0.5, "loop": true,
          "path": [[0, 1, 2], [1, 3, 4], [2, null]], "offset": [10, 20], "loopPath": true,
          "alpha": [[0, 0], [0.3, 1]] },
        null,
        { "picture": "ONE" } ] } ] })",
                        sprite, error))
        << error;
    ASSERT_EQ(sprite.items.size(), 1u);
    const LayoutItem& item = sprite.items[0];
    EXPECT_EQ(item.name, "Walk");
    ASSERT_EQ(item.anims.size(), 3u);
    ASSERT_TRUE(item.anims[0].has_value());
    EXPECT_FALSE(item.anims[1].has_value());
    const LayoutAnim& a = *item.anims[0];
    ASSERT_EQ(a.pictures.size(), 4u); // three frames and the end
    EXPECT_EQ(a.pictureTimes, (std::vector<float>{0.0f, 0.1f, 0.2f, 0.5f}));
    ASSERT_TRUE(a.pictures[1].has_value());
    EXPECT_EQ(a.pictures[1]->path, "Data\\Sheet.tga");
    EXPECT_TRUE(a.pictures[1]->useKey);
    EXPECT_TRUE(a.pictures[1]->hasRect);
    EXPECT_EQ(a.pictures[1]->left, 32);
    EXPECT_EQ(a.pictures[1]->right, 63);
    EXPECT_FALSE(a.pictures[2].has_value());
    EXPECT_FALSE(a.pictures[3].has_value());
    EXPECT_TRUE(a.loopPictures);
    ASSERT_EQ(a.positions.size(), 3u);
    EXPECT_FLOAT_EQ(a.positions[1]->x, 13);
    EXPECT_FLOAT_EQ(a.positions[1]->y, 24);
    EXPECT_FALSE(a.positions[2].has_value());
    EXPECT_TRUE(a.interpolatePositions);
    EXPECT_TRUE(a.loopPositions);
    EXPECT_EQ(a.alphaTimes, (std::vector<float>{0.0f, 0.3f}));
    EXPECT_TRUE(a.interpolateAlphas);
    EXPECT_FALSE(a.loopAlphas);

    const LayoutAnim& one = *item.anims[2];
    ASSERT_EQ(one.pictures.size(), 1u);
    EXPECT_FALSE(one.pictures[0]->hasRect);
    EXPECT_EQ(one.positionTimes, (std::vector<float>{0.0f})); // an anim is always somewhere
    EXPECT_EQ(files, (std::set<std::string>{"Data\\Sheet.tga", "Data\\One.tga"}));
}

TEST_F(LayoutCompilerTest, RefusesLayoutsTheGameWouldMisread)
{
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
        LayoutSprite sprite;
        std::string error;
        reader = SourceReader();
        EXPECT_FALSE(Compile(c.text, sprite, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    }
}
} // namespace
