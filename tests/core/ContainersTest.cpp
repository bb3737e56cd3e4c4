/*
 * Checks growth, insertion and removal in the array container, and ordering and lookup in the
 * sorted key table. The array tests follow count, capacity and order through each edit, while the
 * table tests add keys out of order and expect sorted iteration and matching lookups.
 */
#include "core/Array.h"
#include "core/SortedTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(Array, CapacityGrowsAsTwicePlusOne)
{
    Array<int> a;
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i)
    {
        a.Append(i);
        seen.push_back(a.Capacity());
    }
    // A full array of capacity n grows to 2n + 1, so the steps to 1, 3, 7 and 15 come at the
    // first, second, fourth and eighth append.
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 3, 7, 7, 7, 7, 15}));
    // Clearing gives up the storage as well as the elements.
    a.Clear();
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Capacity(), 0);
}

TEST(Array, InsertAndRemove)
{
    Array<String> a;
    for (const char* s : {"a", "c", "d"})
        a.Append(String(s));
    a.Insert(1, String("b"));
    // The array holds a, b, c and d by now, so index 4 equals the count and the insert acts as an
    // append.
    a.Insert(4, String("e"));
    std::string joined;
    for (int i = 0; i < a.Count(); ++i)
        joined += a[i].CStr();
    EXPECT_EQ(joined, "abcde");

    a.RemoveAt(0);
    a.RemoveRange(1, 2); // b c d e -> b e
    ASSERT_EQ(a.Count(), 2);
    EXPECT_TRUE(a[0] == "b");
    EXPECT_TRUE(a[1] == "e");
    a.RemoveRange(1, 5); // reaching the end cuts the tail at the first index
    EXPECT_EQ(a.Count(), 1);
}

TEST(SortedTable, SceneKeysIterateInByteOrder)
{
    SortedTable<int> t;
    int n = 0;
    for (const char* k : {"SCENE_TITLE", "SCENE_LOAD", "STD_GAMEPLAY", "SCENE_CREDIT"})
        EXPECT_TRUE(t.Add(String(k), n++));
    // A repeated key is refused and its old value kept, which is why the last lookup still gives 1
    // and not 9.
    EXPECT_FALSE(t.Add(String("SCENE_LOAD"), 9));
    const char* expected[] = {"SCENE_CREDIT", "SCENE_LOAD", "SCENE_TITLE", "STD_GAMEPLAY"};
    ASSERT_EQ(t.Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(t.KeyAt(i) == expected[i]);
    EXPECT_EQ(*t.Find(String("SCENE_LOAD")), 1);
}

// Every table size from 1 to 20, keys added in a scrambled order: all found, absent keys not, order kept.
TEST(SortedTable, FindsEveryKeyAtEverySize)
{
    for (int size = 1; size <= 20; ++size)
    {
        SortedTable<int> t;
        std::vector<std::string> keys;
        // 7919 and 101 are both prime, so the numbers are distinct for these sizes and no key is
        // refused. The order starts K0, K41, K82, K22.
        for (int i = 0; i < size; ++i)
            keys.push_back("K" + std::to_string((i * 7919) % 101));
        for (int i = 0; i < size; ++i)
            t.Add(String(keys[i].c_str()), i);
        for (int i = 0; i < size; ++i)
        {
            const int* v = t.Find(String(keys[i].c_str()));
            ASSERT_NE(v, nullptr) << "size " << size << " key " << keys[i];
            EXPECT_EQ(*v, i);
        }
        // The first three sort before K0, the smallest stored key, and the last two after the
        // largest, so searches run off both ends.
        for (const char* absent : {"", "A", "K", "K999", "zz"})
            EXPECT_EQ(t.IndexOf(String(absent)), -1) << "size " << size;
        for (int i = 1; i < t.Count(); ++i)
            EXPECT_TRUE(t.KeyAt(i - 1) < t.KeyAt(i));
        // K0 stands first in the table; at size 1 its removal also makes the next lookup search an
        // empty table.
        EXPECT_TRUE(t.Remove(String(keys[0].c_str())));
        EXPECT_EQ(t.IndexOf(String(keys[0].c_str())), -1);
        EXPECT_EQ(t.Count(), size - 1);
    }
}
