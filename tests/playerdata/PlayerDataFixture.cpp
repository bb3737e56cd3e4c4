/*
 * Gives the player-data tests their view of the host's files, the log and the byte layout of saved
 * data. Expected contents are composed from Fields, FloatBits and Name and compared with what a
 * save wrote. StartLog must run before Log or ExpectFailuresLogged, because iterating over a
 * missing "Log" folder throws.
 */
#include "PlayerDataFixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

// Describes a link itself, not its target. A missing path gives 0xFFFFFFFF, which no masked mode
// can equal.
uint32_t PlayerDataTest::ModeOf(const std::string& name) const
{
    struct stat info;
    if (lstat(Host(name).c_str(), &info) != 0)
        return 0xFFFFFFFFu;
    return info.st_mode & 07777;
}

bool PlayerDataTest::Exists(const std::string& name) const
{
    struct stat info;
    return lstat(Host(name).c_str(), &info) == 0;
}

void PlayerDataTest::StartLog() const
{
    std::filesystem::create_directory(Host("Log"));
}

std::string PlayerDataTest::Log() const
{
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(Host("Log")))
    {
        std::ifstream in(entry.path());
        std::stringstream bytes;
        bytes << in.rdbuf();
        text += bytes.str();
    }
    return text;
}

void PlayerDataTest::ExpectFailuresLogged(std::initializer_list<LoggedFailure> failures) const
{
    for (const LoggedFailure& failure : failures)
    {
        EXPECT_EQ(failure.attempt(), 0) << failure.what;
        EXPECT_NE(Log().find(failure.logged), std::string::npos) << failure.what;
    }
}

std::string Fields(std::initializer_list<uint32_t> values)
{
    std::string bytes;
    // Lowest byte first on any host: 500 (0x1F4) becomes F4 01 00 00.
    for (const uint32_t value : values)
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>((value >> shift) & 0xFF);
    return bytes;
}

uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

std::string Name(const std::string& text)
{
    return Fields({static_cast<uint32_t>(text.size())}) + text;
}
