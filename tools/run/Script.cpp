/*
 * Reads a script into a list of commands, one per line, and stops at the first line that does not
 * fit. ReadScript handles type and list-select itself, because their text may hold spaces; the
 * other commands are split into words and go through ParseArguments, which looks up the name,
 * checks the number of words and converts them. Numbers, times and key names are checked here, so
 * such mistakes surface while reading. ReadScript also keeps track of whether the game has
 * started, since seed is refused after that.
 */
#include "Script.h"

#include "play/PlayScene.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace
{
// The whole word must be a number: "5s" fails because end stops at the s. strtod also reads "inf"
// and "nan", which isfinite refuses. seconds is written even when the result is false.
bool ParseSeconds(const std::string& word, double& seconds)
{
    char* end = nullptr;
    errno = 0;
    seconds = std::strtod(word.c_str(), &end);
    return !word.empty() && *end == 0 && errno == 0 && std::isfinite(seconds) && seconds >= 0.0;
}

// Base 0 lets the prefix choose the base: "0x10" is 16 and "010" is 8. value is written even when
// the result is false, so callers must look at the result first.
bool ParseInteger(const std::string& word, long long low, long long high, long long& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(word.c_str(), &end, 0);
    return !word.empty() && *end == 0 && errno == 0 && value >= low && value <= high;
}

// Strips blanks and tabs from both ends only; those inside stay. A text of nothing else becomes
// empty.
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Fills the command from the words after its name; false with the reason when they do not fit.
bool ParseArguments(const std::string& name, const std::vector<std::string>& args, ScriptCommand& command,
                    std::string& reason)
{
    struct Shape
    {
        const char* name;
        ScriptCommand::Kind kind;
        size_t count;
    };
    // The name, the kind and the exact number of words each command takes. A new command with
    // arguments needs a row here and a case in the switch below, or its words are accepted and
    // dropped.
    static const Shape SHAPES[] = {
        {"seed", ScriptCommand::Seed, 1},
        {"step", ScriptCommand::Step, 1},
        {"wait", ScriptCommand::Wait, 1},
        {"until-scene", ScriptCommand::UntilScene, 2},
        {"expect-scene", ScriptCommand::ExpectScene, 1},
        {"start-scene", ScriptCommand::StartScene, 1},
        {"move", ScriptCommand::Move, 2},
        {"place", ScriptCommand::Place, 2},
        {"tap", ScriptCommand::Tap, 2},
        {"down", ScriptCommand::Down, 2},
        {"up", ScriptCommand::Up, 2},
        {"click", ScriptCommand::Click, 2},
        {"rclick", ScriptCommand::RightClick, 2},
        {"key", ScriptCommand::Key, 1},
        {"keydown", ScriptCommand::KeyDown, 1},
        {"keyup", ScriptCommand::KeyUp, 1},
        {"button", ScriptCommand::Button, 1},
        {"state", ScriptCommand::State, 0},
        {"shot", ScriptCommand::Shot, 1},
        {"quit", ScriptCommand::Quit, 0},
        {"until-state", ScriptCommand::UntilState, 2},
        {"autoplay", ScriptCommand::Autoplay, 1},
        {"autoplay-level", ScriptCommand::AutoplayLevel, 0},
        {"autoplay-route", ScriptCommand::AutoplayRoute, 0},
        {"autoplay-game", ScriptCommand::AutoplayGame, 0},
        {"set-level", ScriptCommand::SetLevel, 1},
        {"unsolvable-board", ScriptCommand::UnsolvableBoard, 0},
        {"counters", ScriptCommand::Counters, 0},
    };
    const Shape* shape = nullptr;
    for (const Shape& candidate : SHAPES)
    {
        if (name == candidate.name)
            shape = &candidate;
    }
    // A bare "type" ends up here: trimming has removed the blank after it, so ReadScript did not
    // take it as a text command.
    if (!shape && name == "type")
    {
        reason = "type wants a text";
        return false;
    }
    if (!shape)
    {
        reason = "unknown command \"" + name + "\"";
        return false;
    }
    // The switch reads args[0] and args[1] without looking at the size, so this check must come
    // first.
    if (args.size() != shape->count)
    {
        reason = name + " takes " + std::to_string(shape->count) + " argument(s)";
        return false;
    }
    command.kind = shape->kind;
    long long value = 0;
    switch (command.kind)
    {
    case ScriptCommand::Seed:
        if (!ParseInteger(args[0], 0, 0xFFFFFFFFll, value))
        {
            reason = "seed wants a number from 0 to 4294967295";
            return false;
        }
        command.seed = static_cast<uint32_t>(value);
        return true;
    case ScriptCommand::Step:
        // ParseSeconds accepts 0, which suits a wait but not a step, hence the extra test.
        if (!ParseSeconds(args[0], command.seconds) || command.seconds <= 0.0)
        {
            reason = "step wants a number of seconds above 0";
            return false;
        }
        return true;
    case ScriptCommand::Wait:
        if (!ParseSeconds(args[0], command.seconds))
        {
            reason = "wait wants a number of seconds";
            return false;
        }
        return true;
    case ScriptCommand::UntilScene:
        command.word = args[0];
        if (!ParseSeconds(args[1], command.seconds))
        {
            reason = "until-scene wants a scene key and a number of seconds";
            return false;
        }
        return true;
    case ScriptCommand::ExpectScene:
    case ScriptCommand::StartScene:
    case ScriptCommand::Shot:
        // The word is stored as it is; an unknown scene key is not noticed while reading.
        command.word = args[0];
        return true;
    case ScriptCommand::Move:
    case ScriptCommand::Place:
    case ScriptCommand::Tap:
    case ScriptCommand::Down:
    case ScriptCommand::Up:
    case ScriptCommand::Click:
    case ScriptCommand::RightClick:
    {
        long long x = 0;
        long long y = 0;
        // The limits are those of a signed 16-bit number, so negative positions are allowed and
        // the casts below lose nothing.
        if (!ParseInteger(args[0], -32768, 32767, x) || !ParseInteger(args[1], -32768, 32767, y))
        {
            reason = name + " wants two whole numbers X Y";
            return false;
        }
        command.x = static_cast<int>(x);
        command.y = static_cast<int>(y);
        return true;
    }
    case ScriptCommand::Key:
    case ScriptCommand::KeyDown:
    case ScriptCommand::KeyUp:
        if (!KeyNames::Find(args[0], command.key))
        {
            reason = "unknown key \"" + args[0] + "\"";
            return false;
        }
        return true;
    case ScriptCommand::UntilState:
        // The limits are those of int32_t, so the cast to count keeps the value.
        if (!ParseInteger(args[0], -0x80000000ll, 0x7FFFFFFFll, value) ||
            !ParseSeconds(args[1], command.seconds))
        {
            reason = "until-state wants a state number and a number of seconds";
            return false;
        }
        command.count = static_cast<int32_t>(value);
        return true;
    case ScriptCommand::Autoplay:
        if (!ParseInteger(args[0], 1, 100000, value))
        {
            reason = "autoplay wants a number of runs from 1 to 100000";
            return false;
        }
        command.count = static_cast<int32_t>(value);
        return true;
    case ScriptCommand::SetLevel:
        if (!ParseInteger(args[0], 1, LAST_LEVEL, value))
        {
            reason = "set-level wants a level from 1 to " + std::to_string(LAST_LEVEL);
            return false;
        }
        command.count = static_cast<int32_t>(value);
        return true;
    case ScriptCommand::Button:
        command.word = args[0];
        // A button may be given by number or by word, so a failed parse is no error. "12" sets
        // byId and id 12; "OK" leaves byId false, and id then means nothing. The word is kept in
        // both cases.
        command.byId = ParseInteger(args[0], 0, 0x7FFFFFFFll, value);
        command.id = static_cast<int32_t>(value);
        return true;
    default:
        return true;
    }
}
} // namespace

// On failure error names the line and the reason, and commands still holds those read before it,
// so the caller must go by the result.
bool ReadScript(std::istream& in, std::vector<ScriptCommand>& commands, std::string& error)
{
    commands.clear();
    bool gameStarted = false;
    std::string line;
    // Blank lines and comments are counted too, so the number matches the line in the script.
    for (int number = 1; std::getline(in, line); ++number)
    {
        // Scripts with CRLF line ends leave a carriage return that would otherwise stick to the
        // last word.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string text = Trimmed(line);
        if (text.empty() || text[0] == '#')
            continue;

        ScriptCommand command;
        command.line = number;
        // This comes before the cut at '#', so a typed text may contain that character.
        if (text.compare(0, 5, "type ") == 0 || text.compare(0, 5, "type\t") == 0)
        {
            command.kind = ScriptCommand::Type;
            // Just one separator is dropped: with two blanks after "type", the second is part of
            // the text. Blanks at the end of the line are already gone.
            command.word = text.substr(5);
            command.text = text;
            commands.push_back(command);
            gameStarted = true;
            continue;
        }
        // "tap 10 20 # start" becomes "tap 10 20". Without a '#', find gives npos and substr keeps
        // the whole line. The line does not begin with '#', so a name is always left.
        text = Trimmed(text.substr(0, text.find('#')));
        std::istringstream words(text);
        std::string name;
        words >> name;
        if (name == "list-select")
        {
            // The row's text may hold spaces: it is the rest of the line after the id.
            std::string idWord;
            words >> idWord;
            std::string rest;
            std::getline(words, rest);
            long long value = 0;
            command.kind = ScriptCommand::ListSelect;
            // "list-select 3 New York" gives id 3 and the word "New York". The comment cut has
            // already happened, so a row's text cannot contain '#'.
            command.word = Trimmed(rest);
            // A missing id leaves idWord empty, which ParseInteger refuses.
            if (!ParseInteger(idWord, 0, 0x7FFFFFFFll, value) || command.word.empty())
            {
                error =
                    "line " + std::to_string(number) + ": list-select wants a list box's id and a row's text";
                return false;
            }
            command.byId = true;
            command.id = static_cast<int32_t>(value);
            command.text = text;
            commands.push_back(command);
            gameStarted = true;
            continue;
        }
        std::vector<std::string> args;
        for (std::string word; words >> word;)
            args.push_back(word);

        std::string reason;
        if (!ParseArguments(name, args, command, reason))
        {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
        if (command.kind == ScriptCommand::Seed && gameStarted)
        {
            error = "line " + std::to_string(number) + ": seed must come before the game starts";
            return false;
        }
        // Only seed and step may stand before a later seed. Any other command counts as the start,
        // even one that merely reports, such as state.
        if (command.kind != ScriptCommand::Seed && command.kind != ScriptCommand::Step)
            gameStarted = true;
        // The stored text is the trimmed line without its comment.
        command.text = text;
        commands.push_back(command);
    }
    return true;
}
