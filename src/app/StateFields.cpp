/*
 * Each overload appends one field whose kind tells which value member was filled; the others keep
 * their defaults. Names are not compared, so a repeated name adds another entry.
 */
#include "app/StateFields.h"

void StateFields::Add(const char* name, int32_t value)
{
    Field field;
    field.name = name;
    field.kind = Integer;
    field.integer = value;
    fields.Append(field);
}

void StateFields::Add(const char* name, float value)
{
    Field field;
    field.name = name;
    field.kind = Real;
    field.real = value;
    fields.Append(field);
}

void StateFields::Add(const char* name, const String& value)
{
    Field field;
    field.name = name;
    field.kind = Text;
    field.text = value;
    fields.Append(field);
}
