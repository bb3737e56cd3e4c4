#include "graphics/DrawDevice.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

namespace
{

// Pictures need the process-wide drawing device, as in the game. Tests name missing pictures on purpose;
// their message boxes are dropped.
class AssetTestEnvironment : public testing::Environment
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

const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new AssetTestEnvironment);

} // namespace
