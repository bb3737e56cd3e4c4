/*
 * Checks the arithmetic of expressions and the text templates that use it. Scope supplies one set
 * of variables for the tables of cases, whose rows are evaluated or filled and compared with a
 * worked result. The tables of failing cases require an error text as well as a false return. For
 * includes, a reader function hands back template text in place of files.
 */
#include "Expression.h"
#include "TextTemplate.h"

#include <gtest/gtest.h>

namespace
{
Bindings Scope()
{
    // size is a number held as text and must still work in sums, while name is text that is no
    // number and must be refused there.
    Json stage = {{"n", 3}, {"size", "64"}, {"name", "Snow"}};
    return Bindings().With("stage", stage).With("i", 2).With("half", 0.5).With("list", Json::array({10, 20}));
}

TEST(ExpressionTest, EvaluatesWithPrecedenceVariablesAndFunctions)
{
    // Some rows tell rules apart: 10 - 4 - 3 gives 3 from the left but 9 from the right,
    // round(2.5) goes up to 3 rather than to the even 2, and list.1 is the second element, 20.
    struct Case
    {
        const char* text;
        double value;
    } cases[] = {
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"-i * 2", -4},
        {"10 - 4 - 3", 3},
        {"7 % 3", 1},
        {"stage.n * i", 6},
        {"stage.size / 2", 32},
        {"list.1 + half", 20.5},
        {"i == 2", 1},
        {"i != 2", 0},
        {"i >= 3 || half < 1", 1},
        {"i > 1 && half > 1", 0},
        {"i == 2 ? 5 : 6", 5},
        {"i == 3 ? 5 : 6", 6},
        {"min(3, i)", 2},
        {"max(3, i)", 3},
        {"floor(2.7)", 2},
        {"round(2.5)", 3},
        {"abs(-1.5)", 1.5},
        {"sqrt(16)", 4},
        {"sind(90)", 1},
        {"round(cosd(60) * 10)", 5},
    };
    for (const Case& c : cases)
    {
        double value = 0;
        std::string error;
        ASSERT_TRUE(Expression::Evaluate(c.text, Scope(), value, error)) << c.text << ": " << error;
        EXPECT_NEAR(value, c.value, 1e-9) << c.text;
    }
}

TEST(ExpressionTest, RefusesWhatItCannotCompute)
{
    // Besides broken syntax these cover an unknown name, text that is no number, division and
    // remainder by zero, an unknown function, a missing argument and a ?: without its second half.
    const char* cases[] = {"unknown + 1", "stage.name * 2", "1 / 0",  "5 % 0", "1 +", "(1 + 2",
                           "2 3",         "nofunc(1)",      "min(1)", "i ? 1"};
    for (const char* text : cases)
    {
        double value = 0;
        std::string error;
        EXPECT_FALSE(Expression::Evaluate(text, Scope(), value, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(ExpressionTest, FormatsIntegersPlainlyAndFractionsShort)
{
    EXPECT_EQ(Expression::Format(64), "64");
    EXPECT_EQ(Expression::Format(-3), "-3");
    EXPECT_EQ(Expression::Format(22.5), "22.5");
    EXPECT_EQ(Expression::Format(1.0 / 3), "0.3333");
    // Rounded to four places this is a negative zero, which has to print without its sign.
    EXPECT_EQ(Expression::Format(-0.00001), "0");
}

TEST(TextTemplateTest, FillsVariablesExpressionsAndBranches)
{
    TextTemplate svg("{{", "}}");
    struct Case
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"<a x=\"{{stage.size}}\"/>", "<a x=\"64\"/>"},
        {"{{stage.name}}-{{=i*22.5}}", "Snow-45"},
        {"{{if i==2}}two{{else}}other{{end}}", "two"},
        {"{{if i==1}}one{{else}}{{if half<1}}small{{end}}{{end}}!", "small!"},
        {"{{if 0}}{{unknown}}{{end}}kept", "kept"}, // a branch not taken is not filled
        {"{ css { braces } }", "{ css { braces } }"},
    };
    for (const Case& c : cases)
    {
        std::string out, error;
        ASSERT_TRUE(svg.Fill(c.text, Scope(), out, error)) << c.text << ": " << error;
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST(TextTemplateTest, IncludesOtherTemplatesWithTheSameVariables)
{
    TextTemplate svg("{{", "}}");
    svg.SetIncludeReader(
        [](const std::string& name, std::string& text, std::string& error)
        {
            // This part uses i and includes another in turn, so both the variables and the reader
            // must reach the nested level.
            if (name == "part.svg")
                text = "<part i=\"{{i}}\"/>{{include inner.svg}}";
            else if (name == "inner.svg")
                text = "<inner/>";
            else
            {
                error = "no " + name;
                return false;
            }
            return true;
        });
    std::string out, error;
    ASSERT_TRUE(svg.Fill("<g>{{include part.svg}}</g>", Scope(), out, error)) << error;
    EXPECT_EQ(out, "<g><part i=\"2\"/><inner/></g>");
    EXPECT_FALSE(svg.Fill("{{include missing.svg}}", Scope(), out, error));
    EXPECT_NE(error.find("missing.svg"), std::string::npos);
}

TEST(TextTemplateTest, ReportsBrokenTemplates)
{
    TextTemplate json("{", "}");
    // {stage} names an object, which cannot be inserted as text; the last case lacks its closing
    // brace.
    const char* cases[] = {"{unknown}", "{stage}", "{if 1}open", "{else}", "{end}", "{stage.name"};
    for (const char* text : cases)
    {
        std::string out, error;
        EXPECT_FALSE(json.Fill(text, Scope(), out, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(TextTemplateTest, SelfIncludingTemplateStopsWithAnError)
{
    TextTemplate svg("{{", "}}");
    svg.SetIncludeReader(
        [](const std::string&, std::string& text, std::string&)
        {
            // The text asks for itself again at every level and the reader reports no failure, so
            // the error has to come from the template's own depth limit.
            text = "{{include loop.svg}}";
            return true;
        });
    std::string out, error;
    EXPECT_FALSE(svg.Fill("{{include loop.svg}}", Bindings(), out, error));
    EXPECT_NE(error.find("deeply"), std::string::npos);
}
} // namespace
