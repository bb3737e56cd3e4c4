/*
 * Implements a string that owns a single NUL-terminated heap block along with its length.
 * Constructors get their block from NewBlock; later changes go through Assign or Append, which
 * build a new block and drop the old one, while case changes and Reverse work in place. The data
 * pointer is never null, even for an empty string, so other methods use it without a check. Number
 * formatting and the + operators are built on these same steps.
 */
#include "core/String.h"

#include <cstring>
#include <utility>

namespace
{
char* NewBlock(const char* bytes, int32_t count)
{
    // One byte more than count, so the terminator fits and even an empty string has a block.
    char* block = new char[count + 1];
    if (count > 0)
        std::memcpy(block, bytes, static_cast<size_t>(count));
    block[count] = '\0';
    return block;
}

int32_t TextLength(const char* text)
{
    // A null pointer counts as empty text.
    return text ? static_cast<int32_t>(std::strlen(text)) : 0;
}
} // namespace

String::String() : data(NewBlock(nullptr, 0)), length(0) {}

String::String(char c) : data(NewBlock(&c, 1)), length(1) {}

String::String(const char* text) : String(text, TextLength(text)) {}

// Takes the bytes as given, so embedded NULs are kept and counted; a negative count gives an empty
// string.
String::String(const char* bytes, int32_t count) : data(NewBlock(bytes, count > 0 ? count : 0)), length(count > 0 ? count : 0)
{
}

String::String(const String& other) : String(other.data, other.length) {}

// The source is left with a fresh empty block rather than null, so it remains a usable string.
String::String(String&& other) noexcept : data(std::exchange(other.data, NewBlock(nullptr, 0))), length(std::exchange(other.length, 0))
{
}

String::String(int32_t value, int base) : String()
{
    SetNumber(value, base);
}

String::String(int32_t value, int base, int minDigits) : String()
{
    SetNumber(value, base, minDigits);
}

String::~String()
{
    delete[] data;
}

String& String::operator=(const char* text)
{
    Assign(text, TextLength(text));
    return *this;
}

String& String::operator=(const String& other)
{
    if (this != &other)
        Assign(other.data, other.length);
    return *this;
}

String& String::operator=(String&& other) noexcept
{
    // The old block passes to other and is freed when other changes or is destroyed.
    std::swap(data, other.data);
    std::swap(length, other.length);
    return *this;
}

void String::Clear()
{
    Assign(nullptr, 0);
}

void String::Assign(const char* bytes, int32_t count)
{
    // Copied before the old block is deleted, so bytes may point into this string's own text.
    char* block = NewBlock(bytes, count);
    delete[] data;
    data = block;
    length = count;
}

void String::Append(const char* bytes, int32_t count)
{
    if (count <= 0)
        return;
    char* block = new char[length + count + 1];
    std::memcpy(block, data, static_cast<size_t>(length));
    std::memcpy(block + length, bytes, static_cast<size_t>(count));
    block[length + count] = '\0';
    delete[] data;
    data = block;
    length += count;
}

String& String::operator+=(char c)
{
    Append(&c, 1);
    return *this;
}

String& String::operator+=(const char* text)
{
    Append(text, TextLength(text));
    return *this;
}

String& String::operator+=(const String& other)
{
    // Copy first: appending a string to itself must read the old block.
    const String copy(other);
    Append(copy.data, copy.length);
    return *this;
}

String String::Left(int32_t n) const
{
    if (n < 0 || n > length)
        return *this;
    return String(data, n);
}

String String::Right(int32_t n) const
{
    if (n < 0 || n > length)
        return *this;
    // For "hello" and n = 2 the copy starts at offset 3 and gives "lo".
    return String(data + length - n, n);
}

String String::Middle(int32_t start, int32_t n) const
{
    if (start < 0 || start > length || n == 0)
        return String();
    // A negative or too large n means up to the end: Middle(1, -1) of "hello" is "ello". Comparing
    // with length - start avoids the overflow start + n could cause.
    if (n < 0 || n > length - start)
        n = length - start;
    return String(data + start, n);
}

void String::ToUpper()
{
    // Only the ASCII letters change; accented letters of the code page stay as they are.
    for (int32_t i = 0; i < length; ++i)
        if (data[i] >= 'a' && data[i] <= 'z')
            data[i] = static_cast<char>(data[i] - 'a' + 'A');
}

void String::ToLower()
{
    for (int32_t i = 0; i < length; ++i)
        if (data[i] >= 'A' && data[i] <= 'Z')
            data[i] = static_cast<char>(data[i] - 'A' + 'a');
}

String String::UpperCopy() const
{
    String copy(*this);
    copy.ToUpper();
    return copy;
}

void String::Reverse()
{
    for (int32_t i = 0, j = length - 1; i < j; ++i, --j)
        std::swap(data[i], data[j]);
}

// Leaves the string empty for a base outside 2 to 36. The sign does not count towards minDigits:
// -5 in base 10 with minDigits 2 is built as "50-" and reversed to "-05".
void String::SetNumber(int32_t value, int base, int minDigits)
{
    Clear();
    if (base < 2 || base > 36)
        return;
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    // Built backwards, then reversed; the magnitude is taken unsigned so INT32_MIN survives.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    // Base 2 needs the most room, at most 32 digits; padding and sign are added later to the
    // String.
    char buffer[48];
    int count = 0;
    do
    {
        buffer[count++] = digits[magnitude % static_cast<uint32_t>(base)];
        magnitude /= static_cast<uint32_t>(base);
    } while (magnitude != 0);
    String text(buffer, count);
    while (text.length < minDigits)
        text += '0';
    if (value < 0)
        text += '-';
    text.Reverse();
    *this = std::move(text);
}

bool String::operator==(const String& other) const
{
    return length == other.length && std::memcmp(data, other.data, static_cast<size_t>(length)) == 0;
}

bool String::operator==(const char* text) const
{
    const int32_t n = TextLength(text);
    // Null compares equal to an empty string.
    return length == n && std::memcmp(data, text ? text : "", static_cast<size_t>(n)) == 0;
}

bool String::operator<(const String& other) const
{
    const int32_t n = length < other.length ? length : other.length;
    for (int32_t i = 0; i < n; ++i)
    {
        // The byte 0xE9 counts as -23 and so sorts before 'A', which is 65. Searches in sorted
        // tables depend on this order staying the same.
        const auto a = static_cast<signed char>(data[i]);
        const auto b = static_cast<signed char>(other.data[i]);
        if (a != b)
            return a < b;
    }
    return length < other.length;
}

String operator+(const String& a, char c)
{
    String r(a);
    r += c;
    return r;
}

String operator+(const String& a, const char* text)
{
    String r(a);
    r += text;
    return r;
}

String operator+(const char* text, const String& a)
{
    String r(text);
    r += a;
    return r;
}

String operator+(const String& a, const String& b)
{
    String r(a);
    r += b;
    return r;
}
