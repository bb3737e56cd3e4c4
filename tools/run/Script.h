#pragma once

#include "KeyNames.h"

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

// One command of a run script.
struct ScriptCommand
{
    enum Kind
    {
        Seed,
        Step,
        Wait,
        UntilScene,
        ExpectScene,
        StartScene,
        Move,
        Place,
        Tap,
        Down,
        Up,
        Click,
        RightClick,
        Key,
        KeyDown,
        KeyUp,
        Type,
        Button,
        ListSelect,
        State,
        Shot,
        Quit,
        UntilState,
        Autoplay,
        AutoplayLevel,
        AutoplayRoute,
        AutoplayGame,
        SetLevel,
        UnsolvableBoard,
        Counters,
    };

    Kind kind = State;
    int line = 0;
    // What the line said, for failure reports.
    std::string text;
    uint32_t seed = 0;
    double seconds = 0.0;
    int x = 0;
    int y = 0;
    // A scene key, the text to type, a button's item name, a list row's text or the file of a shot.
    std::string word;
    KeyNames::Key key;
    // The play scene's state to wait for, the number of runs to play, or the level to jump to.
    int32_t count = 0;
    // A button given by id rather than name.
    bool byId = false;
    int32_t id = 0;
};

// Reads a whole script: one command a line, blank lines and comments ('#' to the end of the line) skipped.
// `type` takes the rest of its line as the text, '#' included; `list-select ID TEXT` the rest after the id.
// False with a message naming the line for the first line that is not a command, and for a seed that comes
// after the game has started.
bool ReadScript(std::istream& in, std::vector<ScriptCommand>& commands, std::string& error);
