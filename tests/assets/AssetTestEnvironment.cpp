#include "graphics/DrawDevice.h"

#include <gtest/gtest.h>

namespace
{

// Pictures need the process-wide drawing device, as in the game.
class AssetTestEnvironment : public testing::Environment
{
public:
    void SetUp() override { ASSERT_EQ(DrawDevice::Create(), 1); }
    void TearDown() override { DrawDevice::Release(); }
};

const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new AssetTestEnvironment);

} // namespace
