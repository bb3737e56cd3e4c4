// A player's "profile.dat": sixteen 32-bit fields, both modes' records. Whatever the file holds, merging it
// into cleared records keeps the better of each value, and what is saved reads back the same.
#include "FuzzCheck.h"

#include "playerdata/ProfileRecords.h"
#include "support/TempGameFolder.h"

#include <cstring>

namespace
{
// The field at index, as the file holds it; a field cut short or missing counts as 0.
uint32_t Field(const uint8_t* data, size_t size, size_t index)
{
    if (size < (index + 1) * 4)
        return 0;
    const uint8_t* bytes = data + index * 4;
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameRecords(const ProfileRecords& a, const ProfileRecords& b)
{
    for (int mode = 0; mode < 2; ++mode)
    {
        const ModeRecords& x = a.modes[mode];
        const ModeRecords& y = b.modes[mode];
        if (x.bestCombo != y.bestCombo || x.bestChain != y.bestChain || x.coins100 != y.coins100 ||
            x.coins200 != y.coins200 || x.timeBonuses != y.timeBonuses || x.bombs != y.bombs ||
            !SameBits(x.bestTime, y.bestTime) || x.bestScore != y.bestScore)
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TempGameFolder game;
    game.WriteFile("profile/Fuzz/profile.dat", FuzzBytes(data, size));

    ProfileRecords records;
    FUZZ_CHECK(MergeRecordsFromFile(records, "Fuzz") == 1);
    for (int mode = 0; mode < 2; ++mode)
    {
        const ModeRecords& block = records.modes[mode];
        const int32_t* integers[] = {&block.bestCombo, &block.bestChain,   &block.coins100,
                                     &block.coins200,  &block.timeBonuses, &block.bombs};
        for (size_t i = 0; i < 6; ++i)
        {
            const auto stored = static_cast<int32_t>(Field(data, size, mode * 8 + i));
            FUZZ_CHECK(*integers[i] == (stored > 0 ? stored : 0));
        }
        const auto score = static_cast<int32_t>(Field(data, size, mode * 8 + 7));
        FUZZ_CHECK(block.bestScore == (score > 0 ? score : 0));
        const uint32_t timeBits = Field(data, size, mode * 8 + 6);
        float time;
        std::memcpy(&time, &timeBits, sizeof time);
        FUZZ_CHECK(SameBits(block.bestTime, time < 9999.0f ? time : 9999.0f));
    }

    // A mode that is neither story nor time attack changes no block: the save writes what was merged.
    FUZZ_CHECK(SaveRecords(records, "Fuzz", -1, GameResults(), 0) == 1);
    ProfileRecords again;
    FUZZ_CHECK(MergeRecordsFromFile(again, "Fuzz") == 1);
    FUZZ_CHECK(SameRecords(again, records));
    return 0;
}
