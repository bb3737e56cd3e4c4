// The built lessons "data\howtoplay.gan" and high-score table "data\high.gan" against what their scenes look
// up: the three lesson animations long enough to read, the buttons' places and pictures, and the five
// places of each mode's list on the screen, every score to the right of its name.
#include "contract/DataContract.h"

#include "assets/PictureCache.h"
#include "core/Rect.h"

#include <string>
#include <vector>

namespace
{
class LessonsAndScoresDataContractTest : public DataContractTest
{
protected:
    void SetUp() override
    {
        DataContractTest::SetUp();
        collection.SetCache(&cache);
    }

    // The first anim of the item shows a picture from time 0.
    void ExpectPicture(const char* spriteName, const char* itemName = "PICTURE") const
    {
        const Sprite* sprite = collection.FindSprite(spriteName);
        ASSERT_NE(sprite, nullptr) << spriteName;
        const SpriteItem* item = itemName ? sprite->Find(itemName) : sprite->GetItem(0);
        ASSERT_NE(item, nullptr) << spriteName;
        ASSERT_NE(item->GetAnim(0), nullptr) << spriteName;
        const SpritePicture* picture = item->GetAnim(0)->PictureAt(0.0f);
        ASSERT_NE(picture, nullptr) << spriteName;
        EXPECT_GT(picture->Width(), 0) << spriteName;
    }

    // The anim's bounds at time 0, inside the screen.
    Rect OnScreen(const SpriteItem& item, int index) const
    {
        Rect bounds;
        const SpriteAnim* anim = item.GetAnim(index);
        EXPECT_TRUE(anim && anim->GetBounds(bounds, 0.0f)) << index;
        EXPECT_GE(bounds.left, 0) << index;
        EXPECT_GE(bounds.top, 0) << index;
        EXPECT_LT(bounds.right, 640) << index;
        EXPECT_LT(bounds.bottom, 480) << index;
        return bounds;
    }

    void ExpectButtons(const char* const* names, int count) const
    {
        const Sprite* places = collection.FindSprite("BUTTON_POS");
        ASSERT_NE(places, nullptr);
        const SpriteItem* pos = places->Find("POS");
        ASSERT_NE(pos, nullptr);
        for (int i = 0; i < count; ++i)
        {
            OnScreen(*pos, i);
            for (const char* state : {"_NORMAL", "_OVER", "_CLICK"})
                ExpectPicture((std::string("BUTTON_") + names[i] + state).c_str());
        }
    }

    PictureCache cache;
    SpriteCollection collection;
};

TEST_F(LessonsAndScoresDataContractTest, LessonsHaveThreeReadablePagesAndBothButtons)
{
    ASSERT_EQ(collection.LoadFromFile("data\\howtoplay.gan"), 1);
    EXPECT_TRUE(boxes.empty()) << "a picture is missing: " << FirstBox();
    const Sprite* lessons = collection.FindSprite("HOWTOPLAY");
    ASSERT_NE(lessons, nullptr);
    for (const char* page : {"ANIME1", "ANIME2", "ANIME3"})
    {
        const SpriteItem* animation = lessons->Find(page);
        ASSERT_NE(animation, nullptr) << page;
        // A page turns by itself when its animation ends: long enough to read, and showing from its start.
        EXPECT_GE(animation->Duration(), 6.0f) << page;
        Rect shown;
        ASSERT_TRUE(animation->GetBounds(shown, 0.0f)) << page;
        EXPECT_EQ(shown.Width(), 640) << page;
        EXPECT_EQ(shown.Height(), 480) << page;
    }
    const char* const buttons[] = {"BACK", "NEXT"};
    ExpectButtons(buttons, 2);
}

TEST_F(LessonsAndScoresDataContractTest, HighScoresHaveFivePlacesPerModeOnScreen)
{
    ASSERT_EQ(collection.LoadFromFile("data\\high.gan"), 1);
    EXPECT_TRUE(boxes.empty()) << "a picture is missing: " << FirstBox();
    ExpectPicture("BG1", nullptr);
    ExpectPicture("EDIT_NAME_DLG", nullptr);
    const char* const buttons[] = {"BACK"};
    ExpectButtons(buttons, 1);
    const Sprite* table = collection.FindSprite("HIGH_SCORE");
    ASSERT_NE(table, nullptr);
    int rightOfStory = 0;
    for (const char* mode : {"SCORE_POS_MODE1", "SCORE_POS_MODE2"})
    {
        const SpriteItem* places = table->Find(mode);
        ASSERT_NE(places, nullptr) << mode;
        // Names 0..4, then the scores 5..9; places run down the screen without overlapping a line of text.
        ASSERT_EQ(places->Count(), 10) << mode;
        int previousTop = -1000;
        for (int i = 0; i < 5; ++i)
        {
            const Rect name = OnScreen(*places, i);
            const Rect score = OnScreen(*places, 5 + i);
            EXPECT_EQ(name.top, score.top) << mode << " " << i;
            EXPECT_GE(score.left - name.left, 100) << mode << " " << i;
            EXPECT_GE(name.top - previousTop, 20) << mode << " " << i;
            EXPECT_GE(name.left, rightOfStory) << mode << " " << i;
            previousTop = name.top;
        }
        rightOfStory = OnScreen(*places, 5).left + 60;
    }
}
} // namespace
