/*
 * Builds small units in a temporary folder and checks the files and messages that come out. The
 * fixture writes the shared sources under src, and Build adds the unit, runs the builder into game
 * and then writes the dependency file. One test follows a good unit through to its outputs, the
 * other feeds in units that must fail with a telling message.
 */
#include "AssetBuilder.h"

#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
// The include path counts from the source folder, not from the template's own: the tile lies in
// src/art, the dot in src/parts. A picture must supply color in its vars.
const char* kTile = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">
  <rect width="8" height="8" fill="{{color}}"/>{{include parts/dot.svg}}
</svg>)";

class AssetBuilderTest : public ::testing::Test
{
protected:
    AssetBuilderTest()
    {
        dir.WriteFile("src/art/tile.svg", kTile);
        dir.WriteFile("src/parts/dot.svg", R"(<circle cx="4" cy="4" r="2" fill="#ffffff"/>)");
        dir.WriteFile("src/tables.json", R"({ "tables": { "colors": ["#ff0000", "#00ff00", "#0000ff"] } })");
    }

    // Replaces unit.json and uses a new builder on each call, so the cases of one test can share
    // the folder. The depfile comes last, as it lists what the build has read.
    bool Build(const std::string& unit, std::string& error)
    {
        dir.WriteFile("src/unit.json", unit);
        AssetBuilder builder(dir.Path() + "/src", dir.Path() + "/game");
        if (!builder.BuildUnit("unit.json", error))
            return false;
        return builder.WriteDepfile(dir.Path() + "/unit.d", "unit.stamp", error);
    }

    TempDir dir;
};

TEST_F(AssetBuilderTest, BuildsPicturesAndACollectionAndNamesEverySourceItRead)
{
    std::string error;
    // Three colours make three frames, which the anims pick as TILES#0 to TILES#2, while the
    // collection may use one picture file.
    ASSERT_TRUE(Build(R"(// a comment is allowed
        { "include": ["tables.json"],
          "pictures": [ { "id": "TILES", "file": "Data\\Tiles.tga", "svg": "art/tile.svg", "frameSize": [8, 8],
                          "frames": [ { "each": { "c": "@colors" }, "name": "{c#}", "vars": { "color": "{c}" } } ] } ],
          "outputs": [ { "collection": "Data\\Test.gan", "maxPictureFiles": 1,
                         "sprites": [ { "name": "P_TEST", "items": [ { "name": "TILE", "anims": [
                           { "each": { "i": [0, 1, 2] }, "picture": "TILES#{i}" } ] } ] } ] },
                       { "int32": "Data\\Flag.dat", "values": [1, -1] },
                       { "text": "Data\\Lines.txt", "lines": [ ">Team", "Ann", "" ] } ] })",
                      error))
        << error;
    EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/game/Data/Tiles.tga"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/game/Data/Test.gan"));
    // The length is given because the bytes hold zeros, where a plain C string would end. Each
    // value takes four bytes, lowest first, so -1 is four 0xff.
    EXPECT_EQ(dir.ReadFile("game/Data/Flag.dat"), std::string("\x01\x00\x00\x00\xff\xff\xff\xff", 8));
    EXPECT_EQ(dir.ReadFile("game/Data/Lines.txt"), ">Team\nAnn\n\n");
    std::string depfile = dir.ReadFile("unit.d");
    EXPECT_EQ(depfile.rfind("unit.stamp:", 0), 0u);
    // The dot is reached just through the tile's include, so this also proves that nested reads
    // are recorded.
    for (const char* source : {"src/unit.json", "src/tables.json", "src/art/tile.svg", "src/parts/dot.svg"})
        EXPECT_NE(depfile.find(dir.Path() + "/" + source), std::string::npos) << source;
}

TEST_F(AssetBuilderTest, RefusesBadUnits)
{
    struct Case
    {
        const char* unit;
        // Part of the expected message, so the wording around it may change.
        const char* message;
    } cases[] = {
        {R"({ "pictures": [ { "id": "A", "file": "Data\\A.tga", "svg": "art/tile.svg", "size": [8, 8], "vars": { "color": "#000000" } },
                            { "id": "B", "file": "Data\\B.tga", "svg": "art/tile.svg", "size": [8, 8], "vars": { "color": "#000000" } } ],
              "outputs": [ { "collection": "Data\\T.gan", "maxPictureFiles": 1, "sprites": [ { "name": "P", "items": [
                             { "name": "X", "anims": [ { "picture": "A" }, { "picture": "B" } ] } ] } ] } ] })",
         "more than 1"},
        {R"({ "sprites": [] })", "unknown section"},
        {R"({ "include": ["missing.json"] })", "missing.json"},
        {R"({ "outputs": [ { "nothing": 1 } ] })", "an output needs"},
        {R"({ "pictures": [ { "id": "A", "file": "Data\\A.tga", "svg": "art/tile.svg", "size": [8, 8] } ] })",
         "color"},
        {R"(not json)", "JSON"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE(Build(c.unit, error)) << c.unit;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.unit << " gave: " << error;
    }
}
} // namespace
