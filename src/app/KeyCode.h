#pragma once

// The engine's key codes: a phone-keypad block (0..22) that several PC keys feed at once, then PC keys in
// Windows virtual-key order (24..134). Scenes poll InputState by these codes.
namespace KeyCode
{
constexpr int Count = 135;

// Phone-keypad block.
constexpr int PhoneMinus = 0; // the play scene's pause key
constexpr int PhoneUp = 6;
constexpr int PhoneDown = 7;
constexpr int PhoneLeft = 8;
constexpr int PhoneRight = 9;
constexpr int PhoneReturn = 10;

// PC block.
constexpr int Back = 28;
constexpr int Return = 31;
constexpr int Shift = 32;
constexpr int Control = 33;
constexpr int Escape = 37;
constexpr int Space = 42;
constexpr int Left = 47;
constexpr int Up = 48;
constexpr int Right = 49;
constexpr int Down = 50;
constexpr int Delete = 56;
constexpr int LetterA = 109;

// Typed codes of the editing keys, queued in place of a character.
constexpr int TypedDelete = 10000;
constexpr int TypedBackspace = 10001;
constexpr int TypedEnd = 10002;
constexpr int TypedHome = 10003;
constexpr int TypedLeft = 10004;
constexpr int TypedUp = 10005;
constexpr int TypedRight = 10006;
constexpr int TypedDown = 10007;
} // namespace KeyCode
