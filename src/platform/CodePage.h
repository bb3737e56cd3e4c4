#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The game's text is single-byte Windows-874 (Thai); the desktop speaks UTF-8. Conversion happens at the
// platform boundary: names on disk, typed text, the clipboard.
class CodePage
{
public:
    // The code point of a Windows-874 byte; -1 for the bytes the code page leaves unassigned.
    static int32_t ToUnicode(unsigned char byte);
    // The Windows-874 byte of a code point; -1 when the code page has none.
    static int32_t FromUnicode(uint32_t codePoint);

    // Strict forms: false when a byte or character has no form on the other side or the UTF-8 is malformed.
    // Used for names on disk, where a lossy name would open the wrong file.
    static bool ToUtf8(std::string_view windows874, std::string& utf8);
    static bool FromUtf8(std::string_view utf8, std::string& windows874);

    // Lenient forms: a Latin letter with an accent becomes its base letter ("Zoe" for "Zo\u00EB"), whatever
    // else has no form is dropped. Used for typed text and the clipboard.
    static std::string ToUtf8Lenient(std::string_view windows874);
    static std::string FromUtf8Lenient(std::string_view utf8);

private:
    static bool Encode(std::string_view windows874, std::string& utf8, bool strict);
    static bool Decode(std::string_view utf8, std::string& windows874, bool strict);
};
