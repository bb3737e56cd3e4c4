#include "graphics/DrawDevice.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

namespace
{

// The drawing tests make pictures, which need the process-wide drawing device as in the game.
class PlayTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        MessageBox::SetRecorder([](const std::string&, const std::string&) {});
        ASSERT_EQ(DrawDevice::Create(), 1);
    }
    void TearDown() override
    {
        DrawDevice::Release();
        MessageBox::SetRecorder(nullptr);
    }
};

const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new PlayTestEnvironment);

} // namespace
