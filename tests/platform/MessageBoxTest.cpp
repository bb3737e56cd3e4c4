/*
 * Checks the two ways MessageBox::Show can go: to a recorder, when one is set, or to stderr as a
 * line of text. The recorder is shared by the process, so the first test removes it before it
 * ends.
 */
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
TEST(MessageBoxTest, RecorderTakesEveryBoxAndNothingIsShown)
{
    std::vector<std::pair<std::string, std::string>> seen;
    MessageBox::SetRecorder([&](const std::string& text, const std::string& caption)
                            { seen.emplace_back(text, caption); });
    testing::internal::CaptureStderr();
    MessageBox::Show("Some File are Missing", "");
    MessageBox::Show("Stack Is Not Empty Before Present", "Error");
    // Null text and caption must reach the recorder as empty strings.
    MessageBox::Show(nullptr, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The recorder holds a reference to the local vector and must not outlive it.
    MessageBox::SetRecorder(nullptr);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Some File are Missing", ""}, {"Stack Is Not Empty Before Present", "Error"}, {"", ""}};
    EXPECT_EQ(seen, expected);
}

TEST(MessageBoxTest, WithoutAWindowSystemTheBoxIsOneLineOnStderr)
{
    testing::internal::CaptureStderr();
    MessageBox::Show("Stack Is Not Empty Before Present", "Error");
    MessageBox::Show("Some File are Missing", "");
    // An empty caption also drops the colon and space.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: Stack Is Not Empty Before Present\nSome File are Missing\n");
}
} // namespace
