#pragma once

#include <cstdint>

// The engine's text: single-byte characters in the game's code page, always NUL-terminated, never null.
// Every change allocates a block of exactly the new size; strings are short and copied freely.
class String
{
public:
    String();
    explicit String(char c);
    String(const char* text);
    String(const char* bytes, int32_t count);
    String(const String& other);
    String(String&& other) noexcept;
    String(int32_t value, int base);
    String(int32_t value, int base, int minDigits);
    ~String();

    String& operator=(const char* text);
    String& operator=(const String& other);
    String& operator=(String&& other) noexcept;

    void Clear();
    int32_t Length() const { return length; }
    bool IsEmpty() const { return length == 0; }
    const char* CStr() const { return data; }
    char operator[](int32_t i) const { return data[i]; }

    String& operator+=(char c);
    String& operator+=(const char* text);
    String& operator+=(const String& other);

    // n <= 0 gives empty for n == 0; n < 0 or beyond the length gives the whole string.
    String Left(int32_t n) const;
    String Right(int32_t n) const;
    String Middle(int32_t start, int32_t n) const;

    void ToUpper();
    void ToLower();
    String UpperCopy() const;
    void Reverse();

    void SetNumber(int32_t value, int base) { SetNumber(value, base, 0); }
    void SetNumber(int32_t value, int base, int minDigits);

    bool operator==(const String& other) const;
    bool operator==(const char* text) const;
    // Bytes compared as signed 8-bit values; a prefix sorts first. The order of every sorted table.
    bool operator<(const String& other) const;

private:
    void Assign(const char* bytes, int32_t count);
    void Append(const char* bytes, int32_t count);

    char* data;
    int32_t length;
};

String operator+(const String& a, char c);
String operator+(const String& a, const char* text);
String operator+(const char* text, const String& a);
String operator+(const String& a, const String& b);
