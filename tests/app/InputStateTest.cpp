/*
 * Checks how InputState turns virtual keys into held codes, typed values and release latches, and
 * what EndOfFrame clears. Held and Typed copy its state into standard containers so that a whole
 * result is compared at once, which also catches codes that should not be set.
 */
#include "app/InputState.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
std::set<int> Held(const InputState& input)
{
    std::set<int> codes;
    for (int i = 0; i < KeyCode::Count; ++i)
        if (input.held[i])
            codes.insert(i);
    return codes;
}

// Reads the queue in order without taking from it, so it can be called again after KeyUp.
std::vector<int> Typed(const InputState& input)
{
    std::vector<int> values;
    for (int i = 0; i < input.typed.Count(); ++i)
        values.push_back(input.typed[i]);
    return values;
}
} // namespace

// Virtual key pressed -> the codes held and what is queued as typed (characters come from text input, not
// here).
TEST(InputState, KeyDownFeedsPcLetterAndPhoneCodes)
{
    struct Case
    {
        const char* what;
        int vk;
        // One key can hold two codes: 65 sets 109 and 18. Code 0 is a real code, set by minus,
        // whereas digit 0 sets none.
        std::set<int> held;
        std::vector<int> typed;
    } cases[] = {
        {"up arrow", 38, {48, 6}, {10005}},
        {"left arrow", 37, {47, 8}, {10004}},
        {"delete", 46, {56}, {10000}},
        {"backspace", 8, {28}, {10001}},
        {"home", 36, {46}, {10003}},
        {"letter A", 65, {109, 18}, {}},
        {"letter Z", 90, {134, 21}, {}},
        {"letter X", 88, {132, 11}, {}},
        {"keypad 5", 101, {66, 16}, {}},
        {"keypad multiply", 106, {71, 21}, {}},
        {"return", 13, {31, 10}, {}},
        {"space", 32, {42}, {}},
        {"digit 1", 49, {12}, {}},
        {"digit 0", 48, {}, {}},
        {"minus", 189, {0}, {}},
        {"escape", 27, {37}, {}},
        {"F12", 123, {88}, {}},
        {"left shift", 160, {103}, {}},
        {"scroll lock", 145, {102}, {}},
        {"unknown", 250, {}, {}},
    };
    for (const auto& c : cases)
    {
        // New for each key, as latches from an earlier one would remain.
        InputState input;
        input.KeyDown(c.vk);
        EXPECT_EQ(Held(input), c.held) << c.what;
        EXPECT_EQ(Typed(input), c.typed) << c.what;
        input.KeyUp(c.vk);
        EXPECT_TRUE(Held(input).empty()) << c.what;
        for (int code : c.held)
            EXPECT_EQ(input.releaseLatch[code], 1) << c.what << " code " << code;
        EXPECT_EQ(Typed(input), c.typed) << c.what << ": key up queues nothing";
    }
}

TEST(InputState, EndOfFrameKeepsRightButtonAndLatches)
{
    InputState input;
    input.KeyDown(65);
    input.QueueTyped('a');
    input.QueueTyped('b');
    input.leftDown = {1, Point(3, 4)};
    input.leftUp = {1, Point(3, 5)};
    input.mouseMoved = {1, Point(7, 8)};
    input.rightDown = {1, Point(9, 9)};
    input.KeyUp(65);

    int32_t value = 0;
    // Takes the first of two values, which leaves 'b' in the queue for EndOfFrame to drop.
    ASSERT_EQ(input.TakeTyped(value), 1);
    EXPECT_EQ(value, 'a');
    input.EndOfFrame();

    EXPECT_EQ(input.TakeTyped(value), 0);
    // The storage goes too, not just the count.
    EXPECT_EQ(input.typed.Capacity(), 0);
    EXPECT_EQ(input.leftDown.happened, 0);
    EXPECT_EQ(input.leftUp.happened, 0);
    EXPECT_EQ(input.mouseMoved.happened, 0);
    EXPECT_EQ(input.rightDown.happened, 1);
    // 109 is one of the codes of key 65, released above.
    EXPECT_EQ(input.releaseLatch[109], 1);
}
