/*
 * Checks how script text becomes a list of commands, which errors name which line, and what the
 * keys known by name would type. ReadScript goes through the text line by line and either fills
 * the commands or fails with a message. A command keeps its arguments in shared fields such as
 * count, seconds and word, whose meaning depends on its kind. Key names are looked up in KeyNames,
 * which is also tested by itself.
 */
#include "Script.h"
#include "KeyNames.h"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <sstream>

namespace
{
bool Read(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error)
{
    std::istringstream in(text);
    return ReadScript(in, commands, error);
}
} // namespace

TEST(Script, ReadsCommandsSkippingBlankLinesAndComments)
{
    std::vector<ScriptCommand> commands;
    std::string error;
    // The text mixes the forms that must be accepted: a carriage return before the line end,
    // leading spaces, a comment behind a command, a negative position and a key name in small
    // letters.
    ASSERT_TRUE(Read("# a run\n"
                     "seed 42\r\n"
                     "\n"
                     "  step 0.02   # faster\n"
                     "until-scene SCENE_TITLE 3.5\n"
                     "click 10 -4\n"
                     "button 0x20001\n"
                     "button BACKTOGAME\n"
                     "type a #1  \n"
                     "key numpad7\n"
                     "until-state 9 120\n"
                     "autoplay 3\n"
                     "autoplay-level\n"
                     "set-level 25\n"
                     "unsolvable-board\n"
                     "autoplay-game\n"
                     "counters\n",
                     commands, error))
        << error;
    // The comment line and the blank line leave no command behind.
    ASSERT_EQ(commands.size(), 15u);
    EXPECT_EQ(commands[0].kind, ScriptCommand::Seed);
    EXPECT_EQ(commands[0].seed, 42u);
    EXPECT_EQ(commands[1].kind, ScriptCommand::Step);
    EXPECT_DOUBLE_EQ(commands[1].seconds, 0.02);
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_EQ(commands[2].word, "SCENE_TITLE");
    EXPECT_DOUBLE_EQ(commands[2].seconds, 3.5);
    EXPECT_EQ(commands[3].x, 10);
    EXPECT_EQ(commands[3].y, -4);
    // A numeric argument makes the button one to find by id; BACKTOGAME below is kept as a word
    // and found by name.
    EXPECT_TRUE(commands[4].byId);
    EXPECT_EQ(commands[4].id, 0x20001);
    EXPECT_FALSE(commands[5].byId);
    EXPECT_EQ(commands[5].word, "BACKTOGAME");
    EXPECT_EQ(commands[6].kind, ScriptCommand::Type);
    // Elsewhere a "#" starts a comment, but here it belongs to the text. Only the spaces at the
    // end are dropped.
    EXPECT_EQ(commands[6].word, "a #1") << "type keeps its whole text";
    EXPECT_EQ(commands[7].key.scancode, SDL_SCANCODE_KP_7);
    EXPECT_EQ(commands[8].kind, ScriptCommand::UntilState);
    // Here count holds the state to wait for and seconds the longest wait; for autoplay it is the
    // number of runs.
    EXPECT_EQ(commands[8].count, 9);
    EXPECT_DOUBLE_EQ(commands[8].seconds, 120.0);
    EXPECT_EQ(commands[9].kind, ScriptCommand::Autoplay);
    EXPECT_EQ(commands[9].count, 3);
    EXPECT_EQ(commands[10].kind, ScriptCommand::AutoplayLevel);
    EXPECT_EQ(commands[11].kind, ScriptCommand::SetLevel);
    EXPECT_EQ(commands[11].count, 25);
    EXPECT_EQ(commands[12].kind, ScriptCommand::UnsolvableBoard);
    EXPECT_EQ(commands[13].kind, ScriptCommand::AutoplayGame);
    EXPECT_EQ(commands[14].kind, ScriptCommand::Counters);
}

TEST(Script, RefusesLinesThatAreNotCommandsNamingTheLine)
{
    struct Case
    {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\nfly 3\n", "line 2: unknown command \"fly\""},
        {"wait\n", "line 1: wait takes 1 argument(s)"},
        {"wait -1\n", "line 1: wait wants a number of seconds"},
        {"step 0\n", "line 1: step wants a number of seconds above 0"},
        {"click 1.5 2\n", "line 1: click wants two whole numbers X Y"},
        {"seed 4294967296\n", "line 1: seed wants a number from 0 to 4294967295"},
        {"key F13\n", "line 1: unknown key \"F13\""},
        {"type\n", "line 1: type wants a text"},
        {"state now\n", "line 1: state takes 0 argument(s)"},
        {"until-state playing 5\n", "line 1: until-state wants a state number and a number of seconds"},
        {"autoplay 0\n", "line 1: autoplay wants a number of runs from 1 to 100000"},
        {"autoplay-route 2\n", "line 1: autoplay-route takes 0 argument(s)"},
        {"set-level 0\n", "line 1: set-level wants a level from 1 to 25"},
        {"set-level 26\n", "line 1: set-level wants a level from 1 to 25"},
        {"set-level last\n", "line 1: set-level wants a level from 1 to 25"},
        {"set-level\n", "line 1: set-level takes 1 argument(s)"},
        {"unsolvable-board now\n", "line 1: unsolvable-board takes 0 argument(s)"},
        {"autoplay-game 3\n", "line 1: autoplay-game takes 0 argument(s)"},
        {"counters all\n", "line 1: counters takes 0 argument(s)"},
        {"step 0.1\nseed 1\nstate\nseed 2\n", "line 4: seed must come before the game starts"},
    };
    for (const Case& c : cases)
    {
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(Read(c.script, commands, error)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
    }
}

TEST(KeyNames, KeysTypeWhatAUsKeyboardTypes)
{
    struct Case
    {
        const char* name;
        int scancode;
        // Null for keys that type no text, such as RETURN and F1.
        const char* text;
        const char* shifted;
    };
    const Case cases[] = {
        {"A", SDL_SCANCODE_A, "a", "A"},
        {"z", SDL_SCANCODE_Z, "z", "Z"},
        {"1", SDL_SCANCODE_1, "1", "!"},
        {"0", SDL_SCANCODE_0, "0", ")"},
        {"NUMPAD0", SDL_SCANCODE_KP_0, "0", "0"},
        {"NUMPAD9", SDL_SCANCODE_KP_9, "9", "9"},
        {"MINUS", SDL_SCANCODE_MINUS, "-", "_"},
        {"PLUS", SDL_SCANCODE_EQUALS, "=", "+"},
        {"SPACE", SDL_SCANCODE_SPACE, " ", " "},
        {"RETURN", SDL_SCANCODE_RETURN, nullptr, nullptr},
        {"SHIFT", SDL_SCANCODE_LSHIFT, nullptr, nullptr},
        {"CONTROL", SDL_SCANCODE_LCTRL, nullptr, nullptr},
        {"F1", SDL_SCANCODE_F1, nullptr, nullptr},
        {"F12", SDL_SCANCODE_F12, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        KeyNames::Key key;
        ASSERT_TRUE(KeyNames::Find(c.name, key)) << c.name;
        EXPECT_EQ(key.scancode, c.scancode) << c.name;
        // Compares the characters, not the pointers, and takes two nulls as equal but a null and
        // an empty text as different.
        EXPECT_STREQ(key.text, c.text) << c.name;
        EXPECT_STREQ(key.shiftedText, c.shifted) << c.name;
    }
    // Close misses: numbers outside F1 to F12, a leading zero, a number pad key without a digit or
    // with two, and a letter given twice.
    for (const char* name : {"F0", "F13", "F01", "NUMPAD", "NUMPAD10", "AA", "", "ALT"})
    {
        KeyNames::Key key;
        EXPECT_FALSE(KeyNames::Find(name, key)) << name;
    }
}
