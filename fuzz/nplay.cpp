// "profile\nplay.dat" names the current player, and that name becomes part of every path of his files. The
// file is read whatever it holds; a name that reaches the paths keeps all its bytes, and the saved name
// reads back as it was.
#include "FuzzCheck.h"

#include "core/String.h"
#include "playerdata/ProfileFolder.h"
#include "playerdata/ProfileRecords.h"
#include "support/TempGameFolder.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TempGameFolder game;
    game.WriteFile("profile/nplay.dat", FuzzBytes(data, size));

    String player("Before");
    FUZZ_CHECK(LoadCurrentPlayer(player) == 1);
    // A path is handed on as a C string: a NUL in the name would silently name another player's folder.
    const String folder = ProfileFolder(player);
    FUZZ_CHECK(folder.IsEmpty() || std::strlen(folder.CStr()) == static_cast<size_t>(folder.Length()));
    ProfileRecords records;
    MergeRecordsFromFile(records, player);

    FUZZ_CHECK(SaveCurrentPlayer(player) == 1);
    String again;
    FUZZ_CHECK(LoadCurrentPlayer(again) == 1);
    FUZZ_CHECK(again == player);
    return 0;
}
