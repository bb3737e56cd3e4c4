/*
 * Checks the binary sprite and sprite collection files in both directions: what the writers store
 * must load back the same, and damaged files must be refused. Well-formed objects are built in
 * memory, written, read and compared piece by piece. Damaged files are put together byte by byte,
 * so that one count, length or value can be wrong while the rest stays right. An unopenable file,
 * a bad header or a bad version leaves the loaded object as it was, whereas bad data behind the
 * header leaves it empty. Each test works in its own temporary game folder.
 */
#include "AssetBytes.h"

#include "assets/Sprite.h"
#include "assets/SpriteCollection.h"
#include "assets/SpriteCollectionWriter.h"
#include "assets/SpriteWriter.h"
#include "support/AllocationProbe.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{

// A null rect means the picture has no rectangle, which the file has to tell apart from one that
// is given.
std::unique_ptr<SpritePicture> MakePicture(const char* path, Color key, int useKey, const Rect* rect)
{
    auto picture = std::make_unique<SpritePicture>();
    picture->Open(path);
    picture->SetKey(key, useKey);
    picture->SetRect(rect);
    return picture;
}

// Every kind of entry a sprite file can hold: empty anims, pictures, positions and alphas, rectangles or
// none, every flag, and name bytes above 127.
std::unique_ptr<Sprite> MakeTitleSprite()
{
    auto sprite = std::make_unique<Sprite>();
    sprite->SetName("TITLE\xA1\xE8");

    auto full = std::make_unique<SpriteAnim>();
    full->SetName("glow");
    const Rect part(1, 2, 30, 40);
    full->AddPicture(MakePicture("data\\Logo.tga", Color(0, 255, 0), 1, &part));
    // A null picture between two real ones shows that an empty entry survives and does not shift
    // the ones after it.
    full->AddPicture(nullptr);
    full->AddPicture(MakePicture("DATA\\x.bmp", Color(18, 52, 86), 0, nullptr));
    for (float t : {0.0f, 0.5f, 1.0f})
        full->AddPictureTime(t);
    full->AddPosition(Vector2(1.5f, -2.0f));
    // An entry without a position still takes up a place in the list, so it stays paired with the
    // time 2.0.
    full->AddPosition(std::nullopt);
    full->AddPositionTime(0.0f);
    full->AddPositionTime(2.0f);
    full->AddAlpha(std::nullopt);
    full->AddAlpha(0.25f);
    full->AddAlphaTime(0.0f);
    full->AddAlphaTime(1.0f);
    // This anim sets three of the five flags, and the anim named point below sets the other two.
    // Each flag is thus set in exactly one of them, so a flag that is lost or mixed up with one of
    // the other group shows up.
    full->SetLoopPictures(1);
    full->SetInterpolatePositions(1);
    full->SetLoopAlphas(1);

    auto logo = std::make_unique<SpriteItem>();
    logo->AddAnim(std::move(full));
    // A null anim and an anim with nothing in it are different entries, and the comparison tells
    // them apart.
    logo->AddAnim(nullptr);
    logo->AddAnim(std::make_unique<SpriteAnim>());
    sprite->Add("Logo", std::move(logo));

    auto point = std::make_unique<SpriteAnim>();
    point->AddPosition(Vector2(320.0f, 240.0f));
    point->AddPositionTime(0.0f);
    point->SetLoopPositions(1);
    point->SetInterpolateAlphas(1);
    auto pos = std::make_unique<SpriteItem>();
    pos->AddAnim(std::move(point));
    sprite->Add("button_pos", std::move(pos));
    return sprite;
}

template <typename T> void ExpectSameArray(const Array<T>& a, const Array<T>& b)
{
    // Differing counts end the helper here, before the loop could index past the shorter array.
    // The calling test goes on.
    ASSERT_EQ(a.Count(), b.Count());
    for (int32_t i = 0; i < a.Count(); ++i)
        EXPECT_EQ(a[i], b[i]) << "entry " << i;
}

void ExpectSamePicture(const SpritePicture* a, const SpritePicture* b)
{
    // Once both are known to be null or both not, testing one of them is enough for the early
    // return.
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (a == nullptr)
        return;
    // One side is made a std::string so that the text is compared, not two pointers.
    EXPECT_EQ(std::string(a->Name().CStr()), b->Name().CStr());
    EXPECT_EQ(a->Key().value, b->Key().value);
    EXPECT_EQ(a->UseKey(), b->UseKey());
    ASSERT_EQ(a->GetRect() == nullptr, b->GetRect() == nullptr);
    if (a->GetRect() != nullptr)
    {
        EXPECT_EQ(*a->GetRect(), *b->GetRect());
    }
}

void ExpectSameAnim(const SpriteAnim* a, const SpriteAnim* b)
{
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (a == nullptr)
        return;
    EXPECT_EQ(std::string(a->Name().CStr()), b->Name().CStr());
    ASSERT_EQ(a->PictureCount(), b->PictureCount());
    for (int32_t i = 0; i < a->PictureCount(); ++i)
        ExpectSamePicture(a->GetPicture(i), b->GetPicture(i));
    ExpectSameArray(a->PictureTimes(), b->PictureTimes());
    ExpectSameArray(a->Positions(), b->Positions());
    ExpectSameArray(a->PositionTimes(), b->PositionTimes());
    ExpectSameArray(a->Alphas(), b->Alphas());
    ExpectSameArray(a->AlphaTimes(), b->AlphaTimes());
    EXPECT_EQ(a->LoopPictures(), b->LoopPictures());
    EXPECT_EQ(a->LoopPositions(), b->LoopPositions());
    EXPECT_EQ(a->InterpolatePositions(), b->InterpolatePositions());
    EXPECT_EQ(a->LoopAlphas(), b->LoopAlphas());
    EXPECT_EQ(a->InterpolateAlphas(), b->InterpolateAlphas());
}

void ExpectSameSprite(const Sprite* a, const Sprite* b)
{
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (a == nullptr)
        return;
    EXPECT_EQ(std::string(a->Name().CStr()), b->Name().CStr());
    ASSERT_EQ(a->Count(), b->Count());
    for (int32_t i = 0; i < a->Count(); ++i)
    {
        EXPECT_EQ(std::string(a->ItemName(i).CStr()), b->ItemName(i).CStr());
        // Items are used without a null check, unlike sprites, anims and pictures, so the sprites
        // compared here must not hold null items.
        ASSERT_EQ(a->GetItem(i)->Count(), b->GetItem(i)->Count());
        for (int32_t k = 0; k < a->GetItem(i)->Count(); ++k)
            ExpectSameAnim(a->GetItem(i)->GetAnim(k), b->GetItem(i)->GetAnim(k));
    }
}

// One item with one anim that has one entry in every track; each count and length can be overridden, and the
// entries that follow stay one, as a file whose count lies.
struct Fields
{
    int32_t nameLength = 1;
    int32_t items = 1;
    int32_t anims = 1;
    int32_t pictures = 1;
    // Matches the seven bytes of "pic.bmp" that are written whatever this says. A different value
    // moves the reader out of step with the bytes.
    int32_t pathLength = 7;
    // The right edge is fixed at 9, so the rectangle has a valid width only while this is not
    // greater than 9.
    int32_t rectLeft = 0;
    int32_t pictureTimes = 1;
    float pictureTime = 0.0f;
    int32_t positions = 1;
    float x = 3.0f;
    int32_t positionTimes = 1;
    int32_t alphas = 1;
    int32_t alphaTimes = 1;
};

// The order of the calls is the layout of the file. Each track is a count followed by its entries,
// and one entry is written whatever the count claims.
std::string OneAnimSprite(const Fields& f)
{
    AssetBytes b;
    // Length and text are written apart, not with Str, so that the length can disagree with the
    // one byte that follows.
    b.SpriteHeader().Int(f.nameLength).Raw("S", 1);
    b.Int(f.items).Str("ITEM").Int(f.anims).Int(1).Str("A");
    // After the count come a 1 saying that the picture is present, the path length and path, the
    // key colour and whether the key is used.
    b.Int(f.pictures).Int(1).Int(f.pathLength).Raw("pic.bmp", 7).Int(0xFF00FF).Int(1);
    // A 1 for a rectangle being present, then left, top, right and bottom.
    b.Int(1).Int(f.rectLeft).Int(0).Int(9).Int(9);
    b.Int(f.pictureTimes).Float(f.pictureTime);
    // The 1 says that the entry holds a value; without a value no x and y would follow. Alphas
    // work the same way.
    b.Int(f.positions).Int(1).Float(f.x).Float(4.0f);
    b.Int(f.positionTimes).Float(0.0f);
    b.Int(f.alphas).Int(1).Float(0.5f);
    b.Int(f.alphaTimes).Float(0.0f);
    // The five flags that end an anim, 20 bytes in all. The last two are looping and interpolating
    // the alphas, in that order.
    b.Int(1).Int(1).Int(1).Int(1).Int(1);
    return b.bytes;
}

std::string ReadLogFolder(const TempGameFolder& folder)
{
    std::string all;
    // The iterator throws if the folder does not exist, so a test must create Log before calling
    // this. Files come in no fixed order, which is fine for a search for one message.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "Log"))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        all += text.str();
    }
    return all;
}

} // namespace

TEST(SpriteFile, WritingThenReadingGivesTheSameSprite)
{
    TempGameFolder folder;
    const auto written = MakeTitleSprite();
    ASSERT_EQ(SpriteWriter::WriteFile(*written, "Title.spr"), 1);

    Sprite read;
    // The name differs in case from the one written, so opening the file must ignore case.
    ASSERT_EQ(read.LoadFromFile("title.SPR"), 1);
    ExpectSameSprite(written.get(), &read);
    // The item was added as "button_pos". The comparison above only shows that both sides agree,
    // so the upper case is checked here by itself.
    EXPECT_EQ(std::string(read.ItemName(1).CStr()), "BUTTON_POS");
}

TEST(SpriteFile, WritingThenReadingGivesTheSameCollection)
{
    TempGameFolder folder;
    std::filesystem::create_directory(folder / "Data");
    SpriteCollection written;
    written.Add(MakeTitleSprite());
    // An empty slot in the middle has to come back as null, or Menu would be read at index 1.
    written.Add(nullptr);
    auto menu = std::make_unique<Sprite>();
    menu->SetName("Menu");
    written.Add(std::move(menu));
    ASSERT_EQ(SpriteCollectionWriter::WriteFile(written, "data\\mainmenu.gan"), 1);

    SpriteCollection read;
    ASSERT_EQ(read.LoadFromFile("data\\mainmenu.gan"), 1);
    ASSERT_EQ(read.Count(), 3);
    for (int32_t i = 0; i < 3; ++i)
        ExpectSameSprite(written.GetSprite(i), read.GetSprite(i));
}

TEST(SpriteFile, ItemsAreKeyedByTheirUpperCaseNames)
{
    TempGameFolder folder;
    AssetBytes b;
    b.SpriteHeader().Str("MENU").Int(2);
    b.Str("button_pos").Int(0);
    // One anim, marked as absent by the 0. It still counts as an anim and reads back as null.
    b.Str("Back_Normal").Int(1).Int(0);
    folder.WriteFile("menu.spr", b.bytes);

    Sprite sprite;
    ASSERT_EQ(sprite.LoadFromFile("menu.spr"), 1);
    EXPECT_EQ(std::string(sprite.ItemName(0).CStr()), "BUTTON_POS");
    EXPECT_EQ(sprite.Find("button_pos"), sprite.GetItem(0));
    EXPECT_EQ(sprite.Find("BUTTON_POS"), sprite.GetItem(0));
    EXPECT_EQ(sprite.Find("back_normal"), sprite.GetItem(1));
    EXPECT_EQ(sprite.GetItem(1)->Count(), 1);
    EXPECT_EQ(sprite.GetItem(1)->GetAnim(0), nullptr);
    // The whole name has to match; the beginning of BUTTON_POS is not enough.
    EXPECT_EQ(sprite.Find("BUTTON"), nullptr);
    EXPECT_EQ(sprite.GetItem(2), nullptr);
    EXPECT_EQ(sprite.GetItem(-1), nullptr);
}

TEST(SpriteFile, ASecondItemWithATakenNameIsDroppedAndReadingStaysInStep)
{
    TempGameFolder folder;
    AssetBytes b;
    b.SpriteHeader().Str("S").Int(3);
    b.Str("Pos").Int(0);
    // POS is the same key as Pos, so this item is dropped, but its two absent anims must still be
    // read. If they were skipped over unread, the name "after" would be looked for in the wrong
    // place.
    b.Str("POS").Int(2).Int(0).Int(0);
    b.Str("after").Int(1).Int(0);
    folder.WriteFile("s.spr", b.bytes);

    Sprite sprite;
    ASSERT_EQ(sprite.LoadFromFile("s.spr"), 1);
    ASSERT_EQ(sprite.Count(), 2);
    // No anims means that the first item was kept; the dropped one had two.
    EXPECT_EQ(sprite.Find("pos")->Count(), 0);
    ASSERT_NE(sprite.Find("AFTER"), nullptr);
    EXPECT_EQ(sprite.Find("AFTER")->Count(), 1);

    // Add follows the same rule as the file: a taken name in any case returns 0 and the count
    // stays at 2.
    EXPECT_EQ(sprite.Add("pOs", std::make_unique<SpriteItem>()), 0);
    EXPECT_EQ(sprite.Count(), 2);
    EXPECT_EQ(sprite.Add("new", std::make_unique<SpriteItem>()), 1);
    EXPECT_EQ(sprite.Count(), 3);
}

TEST(SpriteFile, HeaderVersionAndOpenErrorsAreLoggedAndLeaveTheObjectAsItWas)
{
    TempGameFolder folder;
    // Log is created by the test so that the messages can be read back from it later.
    std::filesystem::create_directory(folder / "Log");
    const std::string good = OneAnimSprite({});
    folder.WriteFile("good.spr", good);

    struct Case
    {
        const char* name;
        bool collection;
        std::string bytes;
        std::string message;
    };
    const std::string collectionHeader = "VORTANE_SPRITECOLLECTION";
    // Both loaders report a bad header under the same name, SpriteObj, while version and open
    // errors name their own class. The full collection header has 24 characters, so cutting it to
    // 23 loses just the last letter. The empty file fails as a bad header and not as a missing
    // file.
    const Case cases[] = {
        {"short sprite header", false, AssetBytes().Str("VORTANE_SPRIT").Int(1).bytes,
         "Error : Invalid file header in SpriteObj::LoadFromFile:bad"},
        {"sprite header text", false, AssetBytes().Str("VORTANE_SPRITF").Int(1).bytes,
         "Error : Invalid file header in SpriteObj::LoadFromFile:bad"},
        {"collection header of length 23", true,
         AssetBytes().Str(collectionHeader.substr(0, 23)).Int(1).bytes,
         "Error : Invalid file header in SpriteObj::LoadFromFile:bad"},
        {"sprite header in a collection", true, AssetBytes().SpriteHeader().bytes,
         "Error : Invalid file header in SpriteObj::LoadFromFile:bad"},
        {"empty file", false, "", "Error : Invalid file header in SpriteObj::LoadFromFile:bad"},
        {"sprite version", false, AssetBytes().Str("VORTANE_SPRITE").Int(2).bytes,
         "Error : Invalid version in Sprite::LoadFromFile:bad"},
        {"collection version", true, AssetBytes().Str(collectionHeader).Int(0).Int(0).bytes,
         "Error : Invalid version in SpriteCollection::LoadFromFile:bad"},
        {"missing sprite", false, "", "Can't open file in Sprite::LoadFromFile:none"},
        {"missing collection", true, "", "Can't open file in SpriteCollection::LoadFromFile:none"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        folder.WriteFile("bad", c.bytes);
        // The path is taken from the end of the expected message. No file called none is ever
        // written, so those two cases fail on opening; the others read the bytes just written to
        // bad.
        const char* path = c.message.substr(c.message.rfind(':') + 1) == "none" ? "none" : "bad";
        if (c.collection)
        {
            SpriteCollection collection;
            auto kept = std::make_unique<Sprite>();
            kept->SetName("KEPT");
            collection.Add(std::move(kept));
            EXPECT_EQ(collection.LoadFromFile(path), 0);
            EXPECT_EQ(std::string(collection.LastError().CStr()), c.message);
            // The sprite put in before the load is still there, so the failed load did not clear
            // the collection.
            EXPECT_EQ(collection.IndexOf("kept"), 0);
        }
        else
        {
            Sprite sprite;
            // A good file is loaded first, so that there is an item the failed load could wrongly
            // remove.
            ASSERT_EQ(sprite.LoadFromFile("good.spr"), 1);
            EXPECT_EQ(sprite.LoadFromFile(path), 0);
            EXPECT_EQ(std::string(sprite.LastError().CStr()), c.message);
            EXPECT_NE(sprite.Find("ITEM"), nullptr);
        }
        EXPECT_NE(ReadLogFolder(folder).find("\t" + c.message + " "), std::string::npos);
    }
}

// Counts the bytes left cannot hold, negative counts, strings that run past the end and values that are not
// numbers: each load fails at once, costs no memory to speak of and leaves the sprite empty.
TEST(SpriteFile, LyingCountsAndLengthsAreRefused)
{
    TempGameFolder folder;
    const float nan = std::nanf("");
    struct Case
    {
        const char* name;
        Fields fields;
    };
    // Each case changes one field, so the refusal is due to that field alone. The sizes also test
    // the arithmetic: 1 << 30 times of 4 bytes each make 2^32 bytes, which is 0 in 32 bits, so a
    // check that multiplied in 32 bits would let it pass. A left edge of 20 with a right edge of 9
    // gives a width of 9 - 20 + 1 = -10, and with INT_MIN the same subtraction does not fit in an
    // int.
    const Case cases[] = {
        {"sprite name length", {.nameLength = 1000}},
        {"item count", {.items = INT_MAX}},
        {"negative item count", {.items = -1}},
        {"anim count", {.anims = 0x10000000}},
        {"negative anim count", {.anims = INT_MIN}},
        {"picture count", {.pictures = INT_MAX}},
        {"negative picture count", {.pictures = -5}},
        {"picture path length", {.pathLength = 0x7FFFFFF0}},
        {"rectangle edge", {.rectLeft = INT_MIN}},
        {"rectangle of negative width", {.rectLeft = 20}},
        {"picture time count", {.pictureTimes = 1 << 30}},
        {"picture time not a number", {.pictureTime = nan}},
        {"position count", {.positions = INT_MAX}},
        {"position not finite", {.x = INFINITY}},
        {"position time count", {.positionTimes = -1}},
        {"alpha count", {.alphas = INT_MAX}},
        {"alpha time count", {.alphaTimes = 100}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        folder.WriteFile("lie.spr", OneAnimSprite(c.fields));
        Sprite sprite;
        // Made after the file has been written, so that building and writing the bytes falls
        // outside it.
        AllocationProbe probe;
        EXPECT_EQ(sprite.LoadFromFile("lie.spr"), 0);
        // No single allocation may reach 1 MiB, so a count has to be checked against the bytes
        // left before room is made for its entries.
        EXPECT_LT(probe.Largest(), 1u << 20);
        EXPECT_EQ(std::string(sprite.LastError().CStr()),
                  "Error : Invalid data in Sprite::LoadFromFile:lie.spr");
        EXPECT_EQ(sprite.Count(), 0);
        EXPECT_EQ(sprite.Name().Length(), 0);
    }

    for (const int32_t count : {INT_MAX, -1})
    {
        SCOPED_TRACE(count);
        AssetBytes b;
        // One valid sprite record follows the count: present, named S, with no items. The count
        // alone is wrong.
        b.CollectionHeader().Int(count).Int(1).Str("S").Int(0);
        folder.WriteFile("lie.gan", b.bytes);
        SpriteCollection collection;
        AllocationProbe probe;
        EXPECT_EQ(collection.LoadFromFile("lie.gan"), 0);
        EXPECT_LT(probe.Largest(), 1u << 20);
        EXPECT_EQ(std::string(collection.LastError().CStr()),
                  "Error : Invalid data in SpriteCollection::LoadFromFile:lie.gan");
        EXPECT_EQ(collection.Count(), 0);
    }
}

TEST(SpriteFile, AFileThatEndsInItsLastFlagsStillLoads)
{
    TempGameFolder folder;
    const std::string whole = OneAnimSprite({});
    struct Case
    {
        size_t cut;
        int loopAlphas;
        int interpolateAlphas;
    };
    // The cuts remove none, one, two or all five of the 4-byte flags at the end. A flag that is
    // missing reads as 0, so a cut of 4 loses only the interpolation of the alphas and a cut of 8
    // loses the looping too.
    for (const Case c : {Case{0, 1, 1}, Case{4, 1, 0}, Case{8, 0, 0}, Case{20, 0, 0}})
    {
        SCOPED_TRACE(c.cut);
        folder.WriteFile("cut.spr", whole.substr(0, whole.size() - c.cut));
        Sprite sprite;
        ASSERT_EQ(sprite.LoadFromFile("cut.spr"), 1);
        const SpriteAnim* anim = sprite.Find("ITEM")->GetAnim(0);
        ASSERT_NE(anim, nullptr);
        // The alpha times stand directly before the flags, so this shows that the data ahead of
        // the cut was kept.
        EXPECT_EQ(anim->AlphaTimes().Count(), 1);
        EXPECT_EQ(anim->LoopAlphas(), c.loopAlphas);
        EXPECT_EQ(anim->InterpolateAlphas(), c.interpolateAlphas);
    }
}

TEST(SpriteFile, ReadFromStreamReadsTheRecordWithoutAHeader)
{
    AssetBytes b;
    // Sprite name, one item called pos, one anim that is present, and an empty anim name.
    b.Str("Menu").Int(1).Str("pos").Int(1).Int(1).Str("");
    // No pictures and no picture times, then one present position (7, 8) with its time 0, and last
    // no alphas and no alpha times.
    b.Int(0).Int(0).Int(1).Int(1).Float(7.0f).Float(8.0f).Int(1).Float(0.0f).Int(0).Int(0);
    b.Int(0).Int(0).Int(0).Int(0).Int(0);
    MemoryReadStream stream(b.bytes);
    Sprite sprite;
    ASSERT_EQ(sprite.ReadFromStream(stream), 1);
    EXPECT_EQ(std::string(sprite.Name().CStr()), "Menu");
    Vector2 position;
    // The item was stored as "pos" and is found as "POS", so reading from a stream also turns item
    // names to upper case.
    ASSERT_EQ(sprite.Find("POS")->GetAnim(0)->PositionAt(0.0f, position), 1);
    EXPECT_EQ(position, Vector2(7.0f, 8.0f));

    // Five items are announced and the stream ends there.
    MemoryReadStream lying(AssetBytes().Str("Menu").Int(5).bytes);
    EXPECT_EQ(sprite.ReadFromStream(lying), 0);
    // The sprite still held Menu and its item from the first read, so a count of 0 shows that a
    // failed read drops the earlier content too.
    EXPECT_EQ(sprite.Count(), 0);
}
