#pragma once

#include "core/Array.h"
#include "core/String.h"

#include <cstdint>

// What a scene tells a scripted run about itself (the play scene's state, level, score and so on), as
// named values in the order they were added.
class StateFields
{
public:
    enum Kind
    {
        Integer,
        Real,
        Text,
    };

    struct Field
    {
        String name;
        Kind kind = Integer;
        int32_t integer = 0;
        float real = 0.0f;
        String text;
    };

    void Add(const char* name, int32_t value);
    void Add(const char* name, float value);
    void Add(const char* name, const String& value);

    int32_t Count() const { return fields.Count(); }
    const Field& At(int32_t index) const { return fields[index]; }

private:
    Array<Field> fields;
};
