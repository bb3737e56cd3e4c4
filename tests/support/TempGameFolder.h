#pragma once

#include "support/TempDir.h"

#include <string>

// A temporary folder that serves as the game folder while it lives, so game paths land in it and nothing
// is written to the working directory.
class TempGameFolder : public TempDir
{
public:
    TempGameFolder();
    ~TempGameFolder();

private:
    std::string previousRoot;
};
