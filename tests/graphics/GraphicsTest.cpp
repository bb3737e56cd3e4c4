/*
 * Sets up and takes down what the graphics tests share, with message boxes routed into a list for
 * as long as a test lives.
 */
#include "graphics/GraphicsTest.h"

#include "graphics/DrawDevice.h"
#include "platform/MessageBox.h"

#include <filesystem>

GraphicsTest::GraphicsTest()
{
    DrawDevice::Create();
    std::filesystem::create_directory(folder / "Log");
    MessageBox::SetRecorder([this](const std::string& text, const std::string& caption)
                            { boxes.emplace_back(text, caption); });
}

GraphicsTest::~GraphicsTest()
{
    // The recorder holds this, so it must go before boxes does.
    MessageBox::SetRecorder(nullptr);
}

std::string GraphicsTest::LogText() const
{
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "Log"))
        text += folder.ReadFile("Log/" + entry.path().filename().string());
    return text;
}
