#pragma once

#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// The common ground of the graphics tests: the drawing device exists, the game folder is a fresh temporary
// one with a "Log" folder, and message boxes are recorded instead of shown.
class GraphicsTest : public ::testing::Test
{
protected:
    GraphicsTest();
    ~GraphicsTest() override;

    // Everything logged so far.
    std::string LogText() const;

    TempGameFolder folder;
    std::vector<std::pair<std::string, std::string>> boxes; // text, caption
};
