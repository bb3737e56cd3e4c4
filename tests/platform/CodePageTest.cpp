/*
 * Tests for CodePage, which converts between Windows-874 bytes and Unicode. Single characters are
 * checked first, in both directions, then whole texts. The strict calls refuse a text as soon as
 * one part has no counterpart, while the lenient ones fold accented letters to plain ones and drop
 * the rest.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, ByteToUnicodeAtEveryBoundary)
{
    // -1 stands for a byte without a character. The Thai bytes lie 0xD60 below their code points:
    // 0xA1 is 0x0E01 and 0xFB is 0x0E5B, with a gap from 0xDB to 0xDE.
    const struct
    {
        int byte;
        int32_t codePoint;
    } cases[] = {
        {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, -1},     {0x84, -1},
        {0x85, 0x2026}, {0x86, -1},     {0x90, -1},     {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C},
        {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014}, {0x98, -1},     {0x9F, -1},
        {0xA0, 0x00A0}, {0xA1, 0x0E01}, {0xCA, 0x0E2A}, {0xDA, 0x0E3A}, {0xDB, -1},     {0xDE, -1},
        {0xDF, 0x0E3F}, {0xFB, 0x0E5B}, {0xFC, -1},     {0xFF, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodePage::ToUnicode(static_cast<unsigned char>(c.byte)), c.codePoint) << std::hex << c.byte;
}

TEST(CodePage, EveryMappedByteRoundTripsAndNothingElseMapsIn)
{
    for (int byte = 0; byte < 256; ++byte)
    {
        const int32_t codePoint = CodePage::ToUnicode(static_cast<unsigned char>(byte));
        if (codePoint >= 0)
        {
            EXPECT_EQ(CodePage::FromUnicode(static_cast<uint32_t>(codePoint)), byte) << std::hex << byte;
        }
    }
    // 0x0E00, 0x0E3B, 0x0E3E and 0x0E5C lie just outside the Thai ranges; 0x0080 and 0x00FF show
    // that a code point is not simply taken as a byte.
    for (const uint32_t codePoint : {0x00E9u, 0x0E00u, 0x0E3Bu, 0x0E3Eu, 0x0E5Cu, 0x0080u, 0x00FFu, 0x1F600u})
        EXPECT_EQ(CodePage::FromUnicode(codePoint), -1) << std::hex << codePoint;
}

TEST(CodePage, StrictForms)
{
    const struct
    {
        const char* what;
        std::string windows874;
        std::string utf8;
    } pairs[] = {
        {"ascii", "Ann 01", "Ann 01"},
        {"thai", "\xCA\xC1\xAA\xD2\xC2", "\xE0\xB8\xAA\xE0\xB8\xA1\xE0\xB8\x8A\xE0\xB8\xB2\xE0\xB8\xA2"},
        {"euro and ellipsis", "\x80\x85", "\xE2\x82\xAC\xE2\x80\xA6"},
        {"no-break space", "\xA0", "\xC2\xA0"},
        {"empty", "", ""},
    };
    for (const auto& p : pairs)
    {
        std::string out;
        EXPECT_TRUE(CodePage::ToUtf8(p.windows874, out)) << p.what;
        EXPECT_EQ(out, p.utf8) << p.what;
        // out still holds the UTF-8 text, so the call must replace it and not append.
        EXPECT_TRUE(CodePage::FromUtf8(p.utf8, out)) << p.what;
        EXPECT_EQ(out, p.windows874) << p.what;
    }

    std::string out;
    // 0x81 has no character, so the whole text is refused. The literal is split because the b
    // would be read as one more hex digit of the escape.
    EXPECT_FALSE(CodePage::ToUtf8("a\x81"
                                  "b",
                                  out));
    // Two kinds: sound UTF-8 without a byte in the code page, such as the emoji, and malformed
    // UTF-8, such as 0xC0 0xAF, a two-byte form of the one-byte slash.
    const struct
    {
        const char* what;
        std::string utf8;
    } refused[] = {
        {"e acute", "Zo\xC3\xAB"},      {"emoji", "\xF0\x9F\x98\x80"},
        {"overlong slash", "\xC0\xAF"}, {"lone continuation", "a\x80"},
        {"truncated thai", "\xE0\xB8"}, {"surrogate", "\xED\xA0\x80"},
        {"latin-1 byte", "caf\xE9"},    {"beyond unicode", "\xF4\x90\x80\x80"},
    };
    for (const auto& r : refused)
        EXPECT_FALSE(CodePage::FromUtf8(r.utf8, out)) << r.what;
}

TEST(CodePage, LenientFormsWriteAccentedLatinLettersAsTheirBaseLetters)
{
    // One letter may become two: sharp s gives ss, and the AE and OE ligatures come apart.
    const struct
    {
        const char* utf8;
        const char* folded;
    } cases[] = {
        {"Zo\xC3\xAB", "Zoe"},                        // e with diaeresis
        {"\xC3\x80\xC3\x85\xC3\xA0\xC3\xBF", "AAay"}, // the first and last letters of Latin-1
        {"\xC3\x98yvind \xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "Oyvind Lodz"}, // letters with strokes, Latin Extended-A
        {"Stra\xC3\x9F"
         "e \xC3\x86sa \xC5\x92uvre",
         "Strasse AEsa OEuvre"},
        {"\xC5\xBF\xC5\xBE\xC4\x80", "szA"}, // long s, the ends of Latin Extended-A
        {"\xC8\x98tef\xC4\x83n", "Stefan"},  // Romanian s with comma below
        {"\xC3\x97\xC3\xB7", ""},            // multiplication and division signs: no letters
        {"Zoe\xCC\x88", "Zoe"},              // a combining diaeresis has no form and goes
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodePage::FromUtf8Lenient(c.utf8), c.folded) << c.folded;
    // Names on disk are never folded: "Zoe" is another folder than "Zo\u00EB".
    std::string out;
    EXPECT_FALSE(CodePage::FromUtf8("Zo\xC3\xAB", out));
}

TEST(CodePage, LenientFormsDropWhatHasNoForm)
{
    // The accented e is folded, but the euro sign has a byte of its own, 0x80, and stays.
    EXPECT_EQ(CodePage::FromUtf8Lenient("a\xC3\xA9\xE2\x82\xAC"
                                        "b"),
              "ae\x80"
              "b");
    // Just the stray 0xC0 goes; reading resumes at the very next byte, so the b is kept.
    EXPECT_EQ(CodePage::FromUtf8Lenient("a\xC0"
                                        "b\xE0\xB8\x81"),
              "ab\xA1");
    EXPECT_EQ(CodePage::FromUtf8Lenient("\xE0\xB8"), "");
    // 0x81 and 0xFF have no character and are dropped, where the strict form would refuse the
    // text.
    EXPECT_EQ(CodePage::ToUtf8Lenient("a\x81\xFF"
                                      "b\xA1"),
              "ab\xE0\xB8\x81");
}
