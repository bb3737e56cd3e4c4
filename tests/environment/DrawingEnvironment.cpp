// For the test programs that draw: pictures and surfaces need the process-wide drawing device, as in the
// game. Tests name missing pictures on purpose; the message boxes that report them are dropped.
#include "graphics/DrawDevice.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

namespace
{
class DrawingEnvironment : public testing::Environment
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

const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new DrawingEnvironment);
} // namespace
