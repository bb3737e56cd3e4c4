/*
 * Renders each listed effect twice and checks that both results match sample for sample and stay
 * within fixed limits of length and level, then checks that names without a recipe are refused and
 * leave the buffer empty.
 */
#include "SoundEffects.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SoundEffects, EveryRecipeIsShortCleanAndTheSameEachBuild)
{
    ASSERT_EQ(SoundEffects::Names().size(), 13u);
    for (const std::string& name : SoundEffects::Names())
    {
        AudioBuffer a, b;
        // A failed render ends the whole test here, so the names after it go unchecked in that
        // run.
        ASSERT_TRUE(SoundEffects::Render(name, a)) << name;
        ASSERT_TRUE(SoundEffects::Render(name, b)) << name;
        EXPECT_EQ(a.Samples(), b.Samples()) << name << " differs between runs";
        EXPECT_EQ(a.Channels(), 1) << name;
        EXPECT_EQ(a.SampleRate(), 44100) << name;
        EXPECT_GT(a.Seconds(), 0.02) << name;
        EXPECT_LT(a.Seconds(), 3.5) << name;
        EXPECT_GT(a.Peak(), 0.3f) << name;
        EXPECT_LE(a.Peak(), 0.9f) << name;
        // Starting or stopping away from zero would click.
        EXPECT_LT(std::fabs(a.Samples().front()), 1e-3f) << name;
        EXPECT_LT(std::fabs(a.Samples().back()), 1e-3f) << name;
    }
}

TEST(SoundEffects, UnknownNameHasNoRecipe)
{
    AudioBuffer out;
    EXPECT_FALSE(SoundEffects::Render("rotate", out)); // names are exact
    EXPECT_FALSE(SoundEffects::Render("", out));
    EXPECT_EQ(out.Frames(), 0);
}
