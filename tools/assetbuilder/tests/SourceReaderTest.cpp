/*
 * These tests cover how SourceReader expands JSON lists and fills in placeholders. Expand() turns
 * "each" entries and "@name" references into a flat list of nodes, each with its own bindings, and
 * Text() then reads a field of a node with those bindings applied. Resolve() does the same for a
 * whole value at once. Failures are reported by a false result together with Error().
 */
#include "SourceReader.h"

#include <gtest/gtest.h>

namespace
{
Json Parse(const char* text)
{
    return Json::parse(text);
}

TEST(SourceReaderTest, EachExpandsEveryCombinationFirstVariableOutermost)
{
    Json tables =
        Parse(R"({ "kinds": [ { "name": "A", "rots": ["x", "y"] }, { "name": "B", "rots": ["z"] } ] })");
    Bindings top = Bindings().With("kinds", tables["kinds"]);
    // "rot" takes its list from the current "kind", so the variables must be bound in the order
    // written. A has two rots and B one, which with two marks makes (2 + 1) * 2 = 6 nodes. The #
    // indexes count within the current list, so "z" is 0 under B.
    Json list = Parse(R"([ { "each": { "kind": "@kinds", "rot": "@kind.rots", "mark": [0, 1] },
                             "name": "{kind.name}{rot}{mark}/{kind#}{rot#}{mark#}" } ])");
    SourceReader reader;
    std::vector<ScopedNode> nodes;
    ASSERT_TRUE(reader.Expand(list, top, nodes)) << reader.Error();
    std::vector<std::string> names;
    for (const ScopedNode& node : nodes)
    {
        std::string name;
        ASSERT_TRUE(reader.Text(node, "name", name, true)) << reader.Error();
        names.push_back(name);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Ax0/000", "Ax1/001", "Ay0/010", "Ay1/011", "Bz0/100", "Bz1/101"}));
}

TEST(SourceReaderTest, RangesLetAndSplicedTablesExpandInPlace)
{
    Json tables =
        Parse(R"({ "more": [ { "v": "m1" }, { "each": { "j": { "range": [0, 2] } }, "v": "s{j}" } ] })");
    Bindings top = Bindings().With("more", tables["more"]).With("n", 3);
    // A range leaves out its end: with n = 3, i is 1 and 2, and "let" doubles them into r2 and r4.
    // "@more" is replaced by the entries of that table, whose own "each" is expanded too, giving
    // s0 and s1.
    Json list = Parse(R"([ { "v": "first" },
                           { "each": { "i": { "range": [1, "{n}"] } }, "let": { "twice": "{=i*2}" }, "v": "r{twice}" },
                           "@more" ])");
    SourceReader reader;
    std::vector<ScopedNode> nodes;
    ASSERT_TRUE(reader.Expand(list, top, nodes)) << reader.Error();
    std::vector<std::string> values;
    for (const ScopedNode& node : nodes)
    {
        std::string v;
        ASSERT_TRUE(reader.Text(node, "v", v, true)) << reader.Error();
        values.push_back(v);
    }
    EXPECT_EQ(values, (std::vector<std::string>{"first", "r2", "r4", "m1", "s0", "s1"}));
}

TEST(SourceReaderTest, LonePlaceholdersKeepTheTypeOfWhatTheyName)
{
    Json tables = Parse(R"({ "ranges": [[0, 4], [4, 8]], "stage": { "n": 2, "name": "Sand" } })");
    Bindings top = Bindings().With("ranges", tables["ranges"]).With("stage", tables["stage"]);
    SourceReader reader;
    Json out;
    // A string that is nothing but one placeholder becomes the value itself, so "r" is an array
    // and "n" a number. As soon as two are joined, as in "t", the result is text.
    ASSERT_TRUE(reader.Resolve(Parse(R"({ "r": "{ranges}", "n": "{stage.n}", "e": "{=stage.n*1.5}",
                                          "t": "{stage.name}{stage.n}", "s": "{stage.name}" })"),
                               top, out))
        << reader.Error();
    EXPECT_EQ(out["r"], tables["ranges"]);
    EXPECT_EQ(out["n"], 2);
    EXPECT_EQ(out["e"], 3);
    EXPECT_EQ(out["t"], "Sand2");
    EXPECT_EQ(out["s"], "Sand");
}

TEST(SourceReaderTest, ReportsBadLists)
{
    // In order: an unknown table, a number where a list is needed, an "each" without variables, an
    // unknown table to splice in, and an object in place of the list.
    const char* cases[] = {
        R"([ { "each": { "x": "@missing" } } ])",
        R"([ { "each": { "x": 5 } } ])",
        R"([ { "each": {} } ])",
        R"([ "@missing" ])",
        R"({ "not": "a list" })",
    };
    for (const char* text : cases)
    {
        // A new reader for each text, so a non-empty Error() can only come from this one.
        SourceReader reader;
        std::vector<ScopedNode> nodes;
        EXPECT_FALSE(reader.Expand(Parse(text), Bindings(), nodes)) << text;
        EXPECT_FALSE(reader.Error().empty()) << text;
    }
}
} // namespace
