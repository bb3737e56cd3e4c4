/*
 * Pins the text class at its edges: null input, slices out of range, number formatting, byte order
 * and appending to itself. Results are compared as standard strings of the reported length, so a
 * wrong length fails as well as wrong text.
 */
#include "core/String.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string S(const String& s)
{
    return std::string(s.CStr(), static_cast<size_t>(s.Length()));
}
} // namespace

TEST(String, NullTextIsEmptyAndTerminated)
{
    String s(static_cast<const char*>(nullptr));
    EXPECT_TRUE(s.IsEmpty());
    ASSERT_NE(s.CStr(), nullptr);
    EXPECT_EQ(s.CStr()[0], '\0');
    // Holds text first, so assigning null has something to clear.
    s = "x";
    s = static_cast<const char*>(nullptr);
    EXPECT_TRUE(s.IsEmpty());
}

struct SliceCase
{
    const char* what;
    String result;
    const char* expected;
};

TEST(String, Slices)
{
    const String abc("abcdef");
    // A negative count takes everything from Left and Right, and the rest from Middle. A start of
    // -1 or past the end gives nothing. Middle(4, 9) finds two characters left and returns "ef".
    const SliceCase cases[] = {
        {"left(-1)", abc.Left(-1), "abcdef"},     {"left(len+5)", abc.Left(11), "abcdef"},
        {"left(0)", abc.Left(0), ""},             {"left(2)", abc.Left(2), "ab"},
        {"right(-1)", abc.Right(-1), "abcdef"},   {"right(0)", abc.Right(0), ""},
        {"right(2)", abc.Right(2), "ef"},         {"middle(len,3)", abc.Middle(6, 3), ""},
        {"middle(2,-1)", abc.Middle(2, -1), "cdef"}, {"middle(-1,2)", abc.Middle(-1, 2), ""},
        {"middle(7,1)", abc.Middle(7, 1), ""},    {"middle(1,0)", abc.Middle(1, 0), ""},
        {"middle(4,9)", abc.Middle(4, 9), "ef"},  {"middle(1,2)", abc.Middle(1, 2), "bc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S(c.result), c.expected) << c.what;
}

TEST(String, Numbers)
{
    struct Case
    {
        // The smallest value is listed because its magnitude does not fit in int32_t, so plain
        // negation would overflow.
        int32_t value;
        // Bases 1 and 37 give empty text, while 36 works and writes 35 as z.
        int base;
        // Zeros pad up to this count without counting the sign, so -5 with 3 gives "-005"; longer
        // numbers are not cut.
        int minDigits;
        const char* expected;
    } cases[] = {
        {255, 16, 0, "ff"}, {-5, 10, 3, "-005"}, {7, 10, 0, "7"},   {0, 10, 0, "0"},
        {5, 1, 0, ""},      {5, 37, 0, ""},      {35, 36, 0, "z"},  {12, 10, 5, "00012"},
        {-2147483647 - 1, 10, 0, "-2147483648"}, {1234, 10, 2, "1234"},
    };
    for (const auto& c : cases)
    {
        String s("junk");
        s.SetNumber(c.value, c.base, c.minDigits);
        EXPECT_EQ(S(s), c.expected) << c.value << " base " << c.base;
        EXPECT_EQ(S(String(c.value, c.base, c.minDigits)), c.expected);
    }
}

TEST(String, OrderAndEquality)
{
    EXPECT_TRUE(String("abc") < String("abd"));
    EXPECT_TRUE(String("ab") < String("abc"));
    EXPECT_FALSE(String("abc") < String("ab"));
    // The first differing byte decides before the length does.
    EXPECT_TRUE(String("AB") < String("B"));
    EXPECT_TRUE(String("Zebra") < String("apple"));
    EXPECT_FALSE(String("abc") < String("abc"));
    EXPECT_TRUE(String("abc") == String("abc"));
    EXPECT_FALSE(String("abc") == String("ABC"));
    EXPECT_TRUE(String("abc") == "abc");
    EXPECT_FALSE(String("abc") == "abcd");
    // Bytes compare signed: a Thai byte (0xA1) sorts before ASCII.
    EXPECT_TRUE(String("\xA1") < String("A"));
}

TEST(String, AppendConcatAndCase)
{
    String s("ab");
    s += 'c';
    s += "de";
    s += static_cast<const char*>(nullptr);
    s += String();
    // The source is the string being changed, so its old text must survive the growth from five to
    // ten characters.
    s += s;
    EXPECT_EQ(S(s), "abcdeabcde");
    EXPECT_EQ(S(String("x") + 'y'), "xy");
    EXPECT_EQ(S("x" + String("y")), "xy");
    EXPECT_EQ(S(String("x") + String("y") + "z"), "xyz");

    // 0xE0 is outside ASCII and must pass through both case changes unaltered.
    String mixed("aZ\xE0-q");
    EXPECT_EQ(S(mixed.UpperCopy()), "AZ\xE0-Q");
    mixed.ToLower();
    EXPECT_EQ(S(mixed), "az\xE0-q");
    mixed.Reverse();
    EXPECT_EQ(S(mixed), "q-\xE0za");
}
