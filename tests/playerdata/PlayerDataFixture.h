#pragma once

#include "platform/GameFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Each test runs in a game folder of its own.
class PlayerDataTest : public ::testing::Test
{
protected:
    PlayerDataTest() : previousRoot(GameFiles::Root()) { GameFiles::SetRoot(game.Path()); }
    ~PlayerDataTest() override { GameFiles::SetRoot(previousRoot); }

    // Every path below the game folder, sorted: shows what a save wrote and what it left behind.
    std::vector<std::string> Tree() const { return game.Tree(); }
    std::string Host(const std::string& name) const { return game / name; }
    uint32_t ModeOf(const std::string& name) const;
    bool Exists(const std::string& name) const;
    // The game's log: WriteLog writes only once the folder "Log" exists.
    void StartLog() const;
    std::string Log() const;

    // A write that must fail (return 0) and leave that line in the log.
    struct LoggedFailure
    {
        const char* what;
        int (*attempt)();
        const char* logged;
    };
    void ExpectFailuresLogged(std::initializer_list<LoggedFailure> failures) const;

    TempDir game;

private:
    std::string previousRoot;
};

// An installed game: its game folder is only read, what the game writes goes to the user folder.
class InstalledPlayerDataTest : public PlayerDataTest
{
protected:
    InstalledPlayerDataTest() { GameFiles::SetRoot(game.Path(), user.Path()); }

    TempDir user;
};

// Little-endian 32-bit fields, as the player files hold them.
std::string Fields(std::initializer_list<uint32_t> values);
uint32_t FloatBits(float value);
// The stream form of a name: its length as a field, then its bytes.
std::string Name(const std::string& text);
