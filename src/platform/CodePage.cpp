/*
 * Converts between Windows-874 bytes and UTF-8 by way of Unicode code points. Encode and Decode
 * hold the loops that the strict and lenient forms share. They differ in what becomes of a
 * character without a counterpart: strict stops with false, while lenient drops it or, towards
 * Windows-874, tries base Latin letters.
 */
#include "platform/CodePage.h"

namespace
{
// 0x80..0x9F: the few punctuation marks Windows-874 places there; 0 = unassigned.
constexpr uint16_t HIGH_CONTROLS[32] = {
    0x20AC, 0,      0,      0,      0,      0x2026, 0,      0,      0, 0, 0, 0, 0, 0, 0, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0, 0, 0, 0, 0, 0, 0, 0,
};

// The base letters of the accented Latin letters U+00C0 .. U+017F, one each; '?' marks the letters that
// become two (below), '-' the signs that are no letters.
constexpr char LATIN_BASES[] = "AAAAAA?CEEEEIIIIDNOOOOO-OUUUUY??"
                               "aaaaaa?ceeeeiiiidnooooo-ouuuuy?y"
                               "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi??JjKkkLlLlLlLlLlNnNnNnnNn"
                               "OoOoOo??RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
constexpr uint32_t FIRST_LATIN = 0x00C0;
constexpr uint32_t LAST_LATIN = 0x017F;
// A letter missing from the table would shift all those after it; the - 1 leaves out the
// terminating zero.
static_assert(sizeof(LATIN_BASES) - 1 == LAST_LATIN - FIRST_LATIN + 1);

struct LatinPair
{
    uint32_t codePoint;
    const char* letters;
};
// The last four give a single letter but lie beyond LAST_LATIN, so the table above cannot hold
// them.
constexpr LatinPair LATIN_PAIRS[] = {
    {0x00C6, "AE"}, {0x00DE, "Th"}, {0x00DF, "ss"}, {0x00E6, "ae"}, {0x00FE, "th"},
    {0x0132, "IJ"}, {0x0133, "ij"}, {0x0152, "OE"}, {0x0153, "oe"}, {0x0218, "S"},
    {0x0219, "s"},  {0x021A, "T"},  {0x021B, "t"},
};

// What a Latin letter the code page lacks is written as: "Zo\u00EB" types as "Zoe". Empty for anything else.
std::string_view LatinBase(uint32_t codePoint)
{
    // Searched before the table, so the '?' places there are never returned.
    for (const LatinPair& pair : LATIN_PAIRS)
        if (pair.codePoint == codePoint)
            return pair.letters;
    if (codePoint < FIRST_LATIN || codePoint > LAST_LATIN)
        return {};
    // U+00EB is entry 0xEB - 0xC0 = 43, an 'e'.
    const char* base = &LATIN_BASES[codePoint - FIRST_LATIN];
    return *base == '-' ? std::string_view() : std::string_view(base, 1);
}

// Length of a well-formed UTF-8 sequence at the start of text and its code point; 0 when malformed.
int DecodeUtf8(std::string_view text, uint32_t& codePoint)
{
    // The text must not be empty; Decode's loop sees to that.
    const auto lead = static_cast<unsigned char>(text[0]);
    int count;
    uint32_t value;
    uint32_t minimum;
    if (lead < 0x80)
    {
        codePoint = lead;
        return 1;
    }
    // Leads 0x80..0xC1 match no branch and are refused: they are continuation bytes or could only
    // start an overlong form.
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        count = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        count = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        count = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    }
    else
        return 0;
    if (text.size() < static_cast<size_t>(count))
        return 0;
    for (int i = 1; i < count; ++i)
    {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E0 B8 81 goes 0, 0x38, 0xE01.
        value = (value << 6) | (next & 0x3F);
    }
    // Refuses overlong forms, such as E0 80 80 with its value below 0x800, surrogates, and values
    // past the end of Unicode.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    codePoint = value;
    return count;
}

void AppendUtf8(std::string& out, uint32_t codePoint)
{
    if (codePoint < 0x80)
        out += static_cast<char>(codePoint);
    else if (codePoint < 0x800)
    {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        // Windows-874 reaches no further than the Basic Multilingual Plane.
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}
} // namespace

int32_t CodePage::ToUnicode(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    // A zero in the table becomes -1, since 0 itself would be a valid code point. Byte 0x85 is
    // entry 5, U+2026.
    if (byte < 0xA0)
        return HIGH_CONTROLS[byte - 0x80] ? HIGH_CONTROLS[byte - 0x80] : -1;
    if (byte == 0xA0)
        return 0x00A0;
    // The Thai block keeps its order, so one offset serves: 0xA1 gives U+0E01. Bytes 0xDB..0xDE
    // and those above 0xFB are unassigned.
    if (byte <= 0xDA || (byte >= 0xDF && byte <= 0xFB))
        return 0x0E00 + (byte - 0xA0);
    return -1;
}

int32_t CodePage::FromUnicode(uint32_t codePoint)
{
    if (codePoint < 0x80 || codePoint == 0x00A0)
        return static_cast<int32_t>(codePoint);
    // The same two ranges as in ToUnicode, turned round: U+0E3F gives 0x3F + 0xA0 = 0xDF. The
    // ranges in both methods must change together.
    if ((codePoint >= 0x0E01 && codePoint <= 0x0E3A) || (codePoint >= 0x0E3F && codePoint <= 0x0E5B))
        return static_cast<int32_t>(codePoint - 0x0E00 + 0xA0);
    for (int i = 0; i < 32; ++i)
    {
        if (HIGH_CONTROLS[i] != 0 && HIGH_CONTROLS[i] == codePoint)
            return 0x80 + i;
    }
    return -1;
}

bool CodePage::ToUtf8(std::string_view windows874, std::string& utf8)
{
    return Encode(windows874, utf8, true);
}

bool CodePage::FromUtf8(std::string_view utf8, std::string& windows874)
{
    return Decode(utf8, windows874, true);
}

std::string CodePage::ToUtf8Lenient(std::string_view windows874)
{
    std::string utf8;
    // The result can be ignored, because without strict Encode has no way to fail.
    Encode(windows874, utf8, false);
    return utf8;
}

std::string CodePage::FromUtf8Lenient(std::string_view utf8)
{
    std::string windows874;
    Decode(utf8, windows874, false);
    return windows874;
}

bool CodePage::Encode(std::string_view windows874, std::string& utf8, bool strict)
{
    // After a strict failure the output holds the text converted up to the bad byte, so it is
    // usable only when true is returned.
    utf8.clear();
    for (const char c : windows874)
    {
        const int32_t codePoint = ToUnicode(static_cast<unsigned char>(c));
        if (codePoint >= 0)
            AppendUtf8(utf8, static_cast<uint32_t>(codePoint));
        else if (strict)
            return false;
    }
    return true;
}

bool CodePage::Decode(std::string_view utf8, std::string& windows874, bool strict)
{
    windows874.clear();
    while (!utf8.empty())
    {
        uint32_t codePoint = 0;
        const int length = DecodeUtf8(utf8, codePoint);
        // Malformed input and a character the code page lacks both become -1 here; length tells
        // them apart below.
        const int32_t byte = length > 0 ? FromUnicode(codePoint) : -1;
        if (byte >= 0)
            windows874 += static_cast<char>(byte);
        else if (strict)
            return false;
        else if (length > 0)
            windows874 += LatinBase(codePoint);
        // A malformed byte is skipped on its own so that the text after it survives.
        utf8.remove_prefix(length > 0 ? static_cast<size_t>(length) : 1);
    }
    return true;
}
