#pragma once

#include "core/Array.h"
#include "core/String.h"

template <typename V> struct SortedTableEntry
{
    String key;
    V value;
};

// String-keyed entries kept in ascending key order (String's less-than), found by bisection.
// The table owns its entries; whether it owns what a value points to is up to the user of the table.
template <typename V> class SortedTable
{
public:
    using Entry = SortedTableEntry<V>;

    SortedTable() = default;
    SortedTable(const SortedTable&) = delete;
    SortedTable& operator=(const SortedTable&) = delete;
    ~SortedTable() { Clear(); }

    // The position of the key, or -1.
    int32_t IndexOf(const String& key) const
    {
        if (entries.Count() == 0)
            return -1;
        int32_t lo = 0;
        int32_t hi = entries.Count() - 1;
        while (hi - lo > 1)
        {
            const int32_t mid = (lo + hi) / 2;
            if (key == entries[mid]->key)
                return mid;
            if (key < entries[mid]->key)
                hi = mid - 1;
            else
                lo = mid + 1;
        }
        if (key == entries[lo]->key)
            return lo;
        if (key == entries[hi]->key)
            return hi;
        return -1;
    }

    // The value stored under the key, or nullptr.
    V* Find(const String& key)
    {
        const int32_t index = IndexOf(key);
        return index < 0 ? nullptr : &entries[index]->value;
    }
    const V* Find(const String& key) const
    {
        const int32_t index = IndexOf(key);
        return index < 0 ? nullptr : &entries[index]->value;
    }

    // Refused (false) when the key is already present.
    bool Add(const String& key, const V& value)
    {
        if (IndexOf(key) >= 0)
            return false;
        entries.Insert(InsertPosition(key), new Entry{key, value});
        return true;
    }

    bool Remove(const String& key)
    {
        const int32_t index = IndexOf(key);
        if (index < 0)
            return false;
        delete entries[index];
        entries.RemoveAt(index);
        return true;
    }

    int32_t Count() const { return entries.Count(); }
    const String& KeyAt(int32_t index) const { return entries[index]->key; }
    V& ValueAt(int32_t index) { return entries[index]->value; }
    const V& ValueAt(int32_t index) const { return entries[index]->value; }

    void Clear()
    {
        for (int32_t i = 0; i < entries.Count(); ++i)
            delete entries[i];
        entries.Clear();
    }

private:
    int32_t InsertPosition(const String& key) const
    {
        if (entries.Count() == 0)
            return 0;
        int32_t lo = 0;
        int32_t hi = entries.Count() - 1;
        while (hi - lo > 1)
        {
            const int32_t mid = (lo + hi) / 2;
            if (key < entries[mid]->key)
                hi = mid - 1;
            else
                lo = mid + 1;
        }
        if (key < entries[lo]->key)
            return lo;
        if (key < entries[hi]->key)
            return hi;
        return hi + 1;
    }

    Array<Entry*> entries;
};
