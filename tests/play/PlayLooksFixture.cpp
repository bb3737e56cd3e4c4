/*
 * Builds a complete play scene out of plain coloured pictures, so tests can tell by pixel colour
 * what was drawn and where. The builder writes BMP files into a temporary game folder and wraps
 * them as sprites; the constructor resolves the animation lengths and the looks from these
 * collections and begins a game. The other methods set up the puzzle, queue input, step the scene
 * and read the back buffer. Input methods such as Move and Press only record events, which the
 * next Update hands over and then ends.
 */
#include "PlayLooksFixture.h"

#include "assets/Sprite.h"
#include "assets/SpriteAnim.h"
#include "assets/SpriteItem.h"
#include "assets/SpritePicture.h"
#include "core/Constants.h"
#include "graphics/GC.h"
#include "graphics/PictureFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Digits differ by 16 in red, so they stay distinct after RGB565 drops the lowest three bits:
// digit 0 has red 8, digit 3 has 56, digit 9 has 152. The argument must stay at 15 or below to fit
// a byte.
Color LookColor::Digit(int32_t d)
{
    return Color(static_cast<uint8_t>(8 + 16 * d), 200, 48);
}

namespace
{
// Builds the test collection: each picture a solid BMP written into the game folder.
class CollectionBuilder
{
public:
    // Holds references only, so folder and cache must outlive the builder.
    CollectionBuilder(TempGameFolder& gameFolder, PictureCache& pictureCache)
        : folder(gameFolder), cache(pictureCache)
    {
    }

    std::unique_ptr<SpritePicture> Solid(int w, int h, const Color& color)
    {
        // The running number gives every picture a file of its own, pic0.bmp, pic1.bmp and so on,
        // so none overwrites another or shares its name in the cache.
        const std::string name = "pic" + std::to_string(files++) + ".bmp";
        const std::vector<uint32_t> pixels(static_cast<size_t>(w * h), color.value);
        folder.WriteFile(name, PictureFiles::Bmp(w, h, 24, pixels));
        return Open(name);
    }

    // Top half one colour, bottom half another: shows which way a picture is turned.
    std::unique_ptr<SpritePicture> Halves(int w, int h, const Color& top, const Color& bottom)
    {
        // Shares the counter with Solid, so the names can't clash.
        const std::string name = "pic" + std::to_string(files++) + ".bmp";
        std::vector<uint32_t> pixels;
        // Rows are filled from the top. With an odd height the middle row goes to the bottom
        // colour.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels.push_back(y < h / 2 ? top.value : bottom.value);
        folder.WriteFile(name, PictureFiles::Bmp(w, h, 24, pixels));
        return Open(name);
    }

    // A picture (or none) at a position, from time 0 to `length`.
    static std::unique_ptr<SpriteAnim> Anim(std::unique_ptr<SpritePicture> picture, int x = 0, int y = 0,
                                            float length = 0.0f)
    {
        auto anim = std::make_unique<SpriteAnim>();
        // A null picture is passed on as well; it gives an animation with a place and a length but
        // nothing to see.
        anim->AddPicture(std::move(picture));
        anim->AddPictureTime(0.0f);
        const Vector2 at(static_cast<float>(x), static_cast<float>(y));
        anim->AddPosition(at);
        anim->AddPositionTime(0.0f);
        // The length is the last key's time; the picture stays.
        if (length > 0.0f)
        {
            // A second key at the same point adds length without movement.
            anim->AddPosition(at);
            anim->AddPositionTime(length);
        }
        return anim;
    }

    // A layout point only.
    static std::unique_ptr<SpriteAnim> Place(int x, int y) { return Anim(nullptr, x, y); }

    // A button's three looks, each a solid picture.
    std::unique_ptr<SpriteItem> Button(int w, int h)
    {
        auto item = std::make_unique<SpriteItem>();
        // All three looks have the same colour and size, so a button's area counts the same
        // whatever state it is in.
        for (int look = 0; look < 3; ++look)
            item->AddAnim(Anim(Solid(w, h, LookColor::BUTTON)));
        return item;
    }

    static std::unique_ptr<SpriteItem> Item(std::vector<std::unique_ptr<SpriteAnim>> anims)
    {
        // The order of the vector becomes the animation index by which a look is asked for.
        auto item = std::make_unique<SpriteItem>();
        for (auto& anim : anims)
            item->AddAnim(std::move(anim));
        return item;
    }

    static std::unique_ptr<SpriteItem> Item(std::unique_ptr<SpriteAnim> anim)
    {
        // Animations are move-only and can't be copied out of an initializer list, so the single
        // one is moved into a vector.
        std::vector<std::unique_ptr<SpriteAnim>> anims;
        anims.push_back(std::move(anim));
        return Item(std::move(anims));
    }

    std::unique_ptr<SpriteItem> Digits()
    {
        std::vector<std::unique_ptr<SpriteAnim>> anims;
        for (int d = 0; d < 10; ++d)
            anims.push_back(Anim(Solid(LookAt::DIGIT_W, 10, LookColor::Digit(d))));
        // An eleventh picture, at index 10, with the colour of digit 0.
        anims.push_back(Anim(Solid(LookAt::DIGIT_W, 10, LookColor::Digit(0))));
        return Item(std::move(anims));
    }

private:
    std::unique_ptr<SpritePicture> Open(const std::string& name)
    {
        auto picture = std::make_unique<SpritePicture>();
        // The cache is set before the file is opened through the picture.
        picture->SetCache(&cache);
        picture->Open(name.c_str());
        // Black is the key colour, and also the colour the back buffer is cleared to, so the
        // visible test pictures use other colours.
        picture->SetKey(COLOR_BLACK, 1);
        return picture;
    }

    TempGameFolder& folder;
    PictureCache& cache;
    // Number of picture files written so far.
    int files = 0;
};

std::unique_ptr<Sprite> NewSprite(const char* name)
{
    auto sprite = std::make_unique<Sprite>();
    sprite->SetName(name);
    return sprite;
}

// Sprite, item and animation order are the lookup keys here: moving a push_back to another place
// gives a layout point or look to a different index. The blocks of braces keep each list local to
// its item.
void BuildCollection(CollectionBuilder& b, SpriteCollection& collection)
{
    using Anims = std::vector<std::unique_ptr<SpriteAnim>>;
    using namespace LookAt;

    auto rocket = NewSprite("P_ROCKET");
    {
        // Points only, without pictures; the board's origin is at index 3 and the time bar at
        // index 4.
        Anims layout;
        layout.push_back(b.Place(PAUSE_X, PAUSE_Y));
        layout.push_back(b.Place(SCORE_X, SCORE_Y));
        layout.push_back(b.Place(4, 4));
        layout.push_back(b.Place(ORIGIN_X, ORIGIN_Y));
        layout.push_back(b.Place(BAR_X, BAR_Y));
        rocket->Add("BACKGROUNDPOS", b.Item(std::move(layout)));
    }
    rocket->Add("BUTTONMENU", b.Button(40, 20));
    {
        Anims cursor;
        cursor.push_back(b.Anim(b.Solid(2, 2, Color(248, 248, 0))));
        // The highlight covers a full cell, so it shows clearly when cell pixels are counted.
        cursor.push_back(b.Anim(b.Solid(CELL_SIZE, CELL_SIZE, LookColor::HIGHLIGHT)));
        rocket->Add("CURSOR", b.Item(std::move(cursor)));
    }
    {
        Anims boxes; // over a right-edge and over a left-edge character
        for (int side = 0; side < 2; ++side)
            boxes.push_back(b.Anim(b.Solid(30, 20, LookColor::TALK_BOX)));
        rocket->Add("TALKBOX", b.Item(std::move(boxes)));
    }
    {
        Anims layout;
        // The count's point inside the box, 4 pixels in each way; the last two entries are the
        // box's offsets from the character's cell at the right and at the left edge.
        layout.push_back(b.Place(4, 4));
        layout.push_back(b.Place(0, 0));
        layout.push_back(b.Place(TALK_X, TALK_Y));
        layout.push_back(b.Place(CELL_SIZE, TALK_Y));
        rocket->Add("TALKBOXPOS", b.Item(std::move(layout)));
    }
    rocket->Add("TIMEGATE", b.Item(b.Anim(b.Solid(GATE_WIDTH, 8, LookColor::TIME_GATE))));
    {
        Anims character;
        // The last kind is included.
        for (int kind = 0; kind <= CharacterLeavingLeft; ++kind)
            character.push_back(b.Anim(b.Solid(16, 16, LookColor::CHARACTER), 24, 24, LookTime::CHARACTER));
        rocket->Add("CHARACTER", b.Item(std::move(character)));
    }
    {
        Anims effects;
        // Effects have a length and a place but no picture. Only the anchor of the combo number is
        // moved to x = 300, where the combo test looks for the digits.
        for (int kind = 0; kind < EFFECT_KIND_COUNT; ++kind)
            effects.push_back(b.Anim(nullptr, kind == EffectComboAnchor ? 300 : 0, 200, LookTime::EFFECT));
        rocket->Add("EFFECT", b.Item(std::move(effects)));
    }
    {
        // Seven entries by index: most are invisible and only have a length, such as the intro at
        // index 1; the level label at 3 and the last one have pictures to look for.
        Anims screens;
        screens.push_back(b.Anim(nullptr, 0, 0, 0.2f));
        screens.push_back(b.Anim(nullptr, 0, 0, LookTime::INTRO));
        screens.push_back(b.Anim(nullptr, 0, 0, 0.2f));
        screens.push_back(b.Anim(b.Solid(LABEL_W, LABEL_H, LookColor::LEVEL_LABEL), LABEL_X, LABEL_Y));
        screens.push_back(b.Anim(nullptr, 0, 0, 0.2f));
        screens.push_back(b.Anim(nullptr, 0, 0, 0.2f));
        screens.push_back(b.Anim(b.Solid(40, 10, LookColor::CLICK_ON), CLICK_ON_X, CLICK_ON_Y));
        rocket->Add("GAMEOVER", b.Item(std::move(screens)));
    }
    {
        Anims fever;
        auto banner =
            b.Anim(b.Solid(100, 20, LookColor::FEVER_BANNER), FEVER_X, FEVER_Y, LookTime::FEVER_BANNER);
        // A picture stays after an animation's last key, so a null picture is needed to make the
        // banner vanish.
        banner->AddPicture(nullptr); // gone at its end
        banner->AddPictureTime(LookTime::FEVER_BANNER);
        fever.push_back(std::move(banner));
        // The two glows leave a gap of 10 rows between them, which lets a test count both in one
        // window.
        fever.push_back(b.Anim(b.Solid(10, 10, LookColor::FEVER_GLOW), 0, FEVER_GLOW_Y));
        fever.push_back(b.Anim(b.Solid(10, 10, LookColor::FEVER_GLOW), 0, FEVER_GLOW_Y + 20));
        rocket->Add("FEVER", b.Item(std::move(fever)));
    }
    {
        Anims warn;
        warn.push_back(b.Anim(b.Solid(20, 10, LookColor::TIME_WARN), WARN_X, WARN_Y));
        // The countdown's first digit is drawn at this point, apart from the glow.
        warn.push_back(b.Place(COUNTDOWN_X, COUNTDOWN_Y));
        rocket->Add("TIMEWARN", b.Item(std::move(warn)));
    }
    rocket->Add("NUMBERSCORE", b.Digits());
    rocket->Add("NUMBERRESULT", b.Digits());
    rocket->Add("NUMBERCOMBO", b.Digits());
    collection.Add(std::move(rocket));

    auto pause = NewSprite("P_MENUPAUSE");
    // The length given here is how long the menu takes to open; the confirm question has none and
    // is open at once.
    pause->Add("PAUSEMENU",
               b.Item(b.Anim(b.Solid(200, 100, LookColor::PAUSE_MENU), 0, 0, LookTime::PAUSE_MENU)));
    pause->Add("CONFIRMMENU", b.Item(b.Anim(b.Solid(200, 100, LookColor::QUESTION))));
    {
        Anims layout;
        // Button points are relative to the menu's own point at index 3. Subtracting MENU_X and
        // MENU_Y here lets the tests use screen positions: the two add up to BACK_TO_MENU_X again.
        layout.push_back(b.Place(BACK_TO_MENU_X - MENU_X, BACK_TO_MENU_Y - MENU_Y));
        layout.push_back(b.Place(BACK_TO_GAME_X - MENU_X, BACK_TO_GAME_Y - MENU_Y));
        // An empty place that keeps the menu's point at index 3.
        layout.push_back(nullptr);
        layout.push_back(b.Place(MENU_X, MENU_Y));
        pause->Add("PAUSEMENUPOS", b.Item(std::move(layout)));
    }
    for (const char* question : {"CONFIRMMENUPOS"})
    {
        Anims layout;
        layout.push_back(b.Place(YES_X - MENU_X, YES_Y - MENU_Y));
        layout.push_back(b.Place(NO_X - MENU_X, NO_Y - MENU_Y));
        layout.push_back(nullptr);
        layout.push_back(b.Place(MENU_X, MENU_Y));
        pause->Add(question, b.Item(std::move(layout)));
    }
    pause->Add("BACKTOMAINMENU", b.Button(100, 30));
    pause->Add("BACKTOGAME", b.Button(100, 30));
    collection.Add(std::move(pause));

    auto save = NewSprite("P_MENUSAVE");
    save->Add("SAVEGAMEMENU", b.Item(b.Anim(b.Solid(200, 100, LookColor::QUESTION))));
    {
        // The same arrangement as the confirm question, so YES and NO land on the same screen
        // points.
        Anims layout;
        layout.push_back(b.Place(YES_X - MENU_X, YES_Y - MENU_Y));
        layout.push_back(b.Place(NO_X - MENU_X, NO_Y - MENU_Y));
        layout.push_back(nullptr);
        layout.push_back(b.Place(MENU_X, MENU_Y));
        save->Add("SAVEGAMEMENUPOS", b.Item(std::move(layout)));
    }
    collection.Add(std::move(save));

    auto buttons = NewSprite("P_BUTTON");
    buttons->Add("YESBUTTON", b.Button(60, 30));
    buttons->Add("NOBUTTON", b.Button(60, 30));
    buttons->Add("OKBUTTON", b.Button(60, 30));
    collection.Add(std::move(buttons));

    auto result = NewSprite("P_MENURESULT");
    result->Add("MENU",
                b.Item(b.Anim(b.Solid(300, 200, LookColor::RESULT_MENU), 170, 140, LookTime::RESULT_MENU)));
    {
        Anims layout;
        for (int i = 0; i < 8; ++i)
            layout.push_back(b.Place(RESULT_X, RESULT_Y + 20 * i));
        layout.push_back(b.Place(OK_X, OK_Y));
        result->Add("POS", b.Item(std::move(layout)));
    }
    collection.Add(std::move(result));

    auto blocks = NewSprite("P_BLOCK");
    for (const char* kind : {"TWOWAY", "THREEWAY", "FOURWAY", "CURVEWAY"})
    {
        Anims looks;
        // Twelve equal pictures for each kind. The two halves show how far a block is turned,
        // which a single colour couldn't.
        for (int i = 0; i < 12; ++i)
            looks.push_back(
                b.Anim(b.Halves(CELL_SIZE, CELL_SIZE, LookColor::BLOCK_TOP, LookColor::BLOCK_BOTTOM)));
        blocks->Add(kind, b.Item(std::move(looks)));
    }
    // As large as a cell, so a removal hides the block completely.
    blocks->Add("BLOCK",
                b.Item(b.Anim(b.Solid(CELL_SIZE, CELL_SIZE, LookColor::REMOVAL), 0, 0, LookTime::REMOVAL)));
    // Smaller than a cell and centred in one of 64 pixels (28 + 8 + 28), so the block stays
    // visible around it.
    blocks->Add("BLOCKALPHA", b.Item(b.Anim(b.Solid(8, 8, LookColor::APPEAR), 28, 28, LookTime::APPEAR)));
    collection.Add(std::move(blocks));
}
// The messages of a failed save, laid out as the game's own: a picture and an OK button.
void BuildNotices(CollectionBuilder& b, SpriteCollection& notices)
{
    using namespace LookAt;
    for (const char* name : {"NOTICE_GAME_NOT_SAVED", "NOTICE_RECORDS_NOT_SAVED"})
    {
        auto message = NewSprite(name);
        message->Add("PICTURE", b.Item(b.Anim(b.Solid(200, 100, LookColor::NOTICE), NOTICE_X, NOTICE_Y)));
        notices.Add(std::move(message));
    }
    // Here each look of the button is a sprite of its own, not an animation within one item.
    for (const char* look : {"BUTTON_OK_NORMAL", "BUTTON_OK_OVER", "BUTTON_OK_CLICK"})
    {
        auto button = NewSprite(look);
        button->Add("PICTURE", b.Item(b.Anim(b.Solid(40, 20, LookColor::BUTTON))));
        notices.Add(std::move(button));
    }
    auto place = NewSprite("NOTICE_POS");
    // Only the position differs from the button looks above.
    place->Add("POS", b.Item(b.Anim(b.Solid(40, 20, LookColor::BUTTON), NOTICE_OK_X, NOTICE_OK_Y)));
    notices.Add(std::move(place));
}
} // namespace

// The scene takes the lengths, audio and records at construction, but the lengths are filled only
// in the body, so nothing may be played before they are resolved.
PlayLooksFixture::PlayLooksFixture() : scene(lengths, audio, records)
{
    // A display that can't be created fails the test here, though EXPECT lets the constructor run
    // on.
    EXPECT_EQ(display.Create(640, 480, 0), 1);
    collection.SetCache(&cache);
    CollectionBuilder builder(folder, cache);
    BuildCollection(builder, collection);
    notices.SetCache(&cache);
    BuildNotices(builder, notices);
    // Both resolve steps look sprites up in the collection, so it has to be complete by now.
    lengths.Resolve(&collection);
    scene.ResolveLooks(&collection);
    scene.ResolveNotices(notices);
    scene.GetPuzzle().SetMusicSwitch(1);
    // Comes last, once lengths, looks and notices are in place. It leaves the puzzle in its intro;
    // tests that want play call PlayingAt.
    scene.BeginGame(0);
}

void PlayLooksFixture::Put(int32_t column, int32_t row, int32_t kind, int32_t rotation, int32_t item)
{
    // Uses the block helper of the puzzle fixture, so both fixtures put down blocks in the same
    // settled state.
    scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s)
                            { PlayFixture::PutBlock(s.board.At(column, row), kind, rotation, item); });
}

void PlayLooksFixture::Fill(int32_t kind, int32_t rotation)
{
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
            Put(column, row, kind, rotation);
}

// Skips the intro and the character's arrival. Replaces the whole board, so blocks of a test's own
// have to be put down afterwards.
void PlayLooksFixture::PlayingAt(int32_t column, int32_t row)
{
    // Upright tracks are closed to the left and right, so a train coming from either edge finds no
    // way in.
    Fill(TWOWAY, VERTICAL);
    scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s)
                            { s.entry = Vector2(static_cast<float>(column), static_cast<float>(row)); });
    // InitTrain and PlaceCharacter follow the entry just set, so the order matters.
    scene.GetPuzzle().InitTrain();
    scene.GetPuzzle().PlaceCharacter();
    scene.GetPuzzle().SetUp(
        [&](PuzzleSnapshot& s)
        {
            // Set after PlaceCharacter so that this kind stands. Any column other than 0 counts as
            // the right edge.
            s.character.kind = column == 0 ? CharacterWaitingLeft : CharacterWaitingRight;
            s.state = StatePlaying;
            s.stateTime = 0.0f;
        });
}

void PlayLooksFixture::Update(float step)
{
    scene.Advance(step, input);
    // Drops the events of this frame; otherwise a click would be seen again at the next update.
    input.EndOfFrame();
}

void PlayLooksFixture::Run(float seconds, float step)
{
    // Rounds up to whole steps: 0.1 seconds in steps of 0.03 takes four updates. The step must be
    // above zero or the loop never ends.
    for (float t = 0.0f; t < seconds; t += step)
        Update(step);
}

void PlayLooksFixture::Move(int x, int y)
{
    input.mouseMoved.happened = 1;
    input.mouseMoved.point = Point(x, y);
}

void PlayLooksFixture::Press(int x, int y)
{
    // The mouse is moved along, so the press and the pointer agree on the place.
    Move(x, y);
    input.leftDown.happened = 1;
    input.leftDown.point = Point(x, y);
}

void PlayLooksFixture::Release(int x, int y)
{
    Move(x, y);
    input.leftUp.happened = 1;
    input.leftUp.point = Point(x, y);
}

void PlayLooksFixture::Click(int x, int y)
{
    // Press and release fall into separate frames, so this takes two updates' worth of time.
    Press(x, y);
    Update();
    Release(x, y);
    Update();
}

void PlayLooksFixture::Tap(int x, int y)
{
    // Press and release within one frame, and without a mouse move: the pointer stays wherever it
    // was last reported.
    input.leftDown = {1, Point(x, y)};
    input.leftUp = {1, Point(x, y)};
    Update();
}

void PlayLooksFixture::KeyReleased(int code)
{
    // A full keystroke in one frame, seen only when the caller updates.
    input.Press(code);
    input.Release(code);
}

void PlayLooksFixture::Render(float sceneTime)
{
    // Clears what the last picture left, so that only this draw can be counted.
    display.GetBackBuffer().GetGC()->Clear(COLOR_BLACK);
    scene.Draw(display, sceneTime);
}

uint16_t PlayLooksFixture::At(int x, int y)
{
    // Reduced to 16 bits; compare it with Of(color), not with a full colour value, as the low bits
    // are gone.
    return display.GetBackBuffer().GetPixel(x, y).ToRGB565();
}

int32_t PlayLooksFixture::Count(const Color& color, int x, int y, int w, int h)
{
    int32_t count = 0;
    // The right and bottom bounds are excluded, and a width or height of 0 gives 0. The rectangle
    // has to lie within the 640 by 480 screen.
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            count += At(xx, yy) == Of(color);
    return count;
}
