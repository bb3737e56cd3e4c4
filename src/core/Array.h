#pragma once

#include <cstdint>
#include <utility>

// A growable array of values. A full array grows to 2 x capacity + 1 (0, 1, 3, 7, 15, ...).
// No operation checks an index: callers keep 0 <= index < Count() (index <= Count() to insert).
template <typename T> class Array
{
public:
    Array() = default;
    Array(const Array& other) { *this = other; }
    Array& operator=(const Array& other)
    {
        if (this == &other)
            return *this;
        Clear();
        for (int32_t i = 0; i < other.count; ++i)
            Append(other.items[i]);
        return *this;
    }
    ~Array() { delete[] items; }

    void Append(const T& value)
    {
        Reserve();
        items[count++] = value;
    }

    void Insert(int32_t index, const T& value)
    {
        Reserve();
        for (int32_t i = count; i > index; --i)
            items[i] = std::move(items[i - 1]);
        items[index] = value;
        ++count;
    }

    void RemoveAt(int32_t index)
    {
        for (int32_t i = index; i + 1 < count; ++i)
            items[i] = std::move(items[i + 1]);
        --count;
    }

    // Removes n elements from first; a range that reaches the end cuts the tail off at first.
    void RemoveRange(int32_t first, int32_t n)
    {
        if (first + n < count)
        {
            for (int32_t i = first; i + n < count; ++i)
                items[i] = std::move(items[i + n]);
            count -= n;
        }
        else
        {
            count = first;
        }
    }

    T& operator[](int32_t index) { return items[index]; }
    const T& operator[](int32_t index) const { return items[index]; }
    int32_t Count() const { return count; }
    int32_t Capacity() const { return capacity; }

    void Clear()
    {
        delete[] items;
        items = nullptr;
        count = 0;
        capacity = 0;
    }

private:
    void Reserve()
    {
        if (count < capacity)
            return;
        const int32_t grown = 2 * capacity + 1;
        T* block = new T[grown];
        for (int32_t i = 0; i < count; ++i)
            block[i] = std::move(items[i]);
        delete[] items;
        items = block;
        capacity = grown;
    }

    T* items = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;
};
