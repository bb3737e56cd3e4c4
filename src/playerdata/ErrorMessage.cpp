#include "playerdata/ErrorMessage.h"

#include <cstdio>

namespace
{
Array<String>* recorded = nullptr;
} // namespace

void ErrorMessage::Show(const String& text)
{
    if (recorded)
    {
        recorded->Append(text);
        return;
    }
    std::fprintf(stderr, "Error: %s\n", text.CStr());
}

void ErrorMessage::Record(Array<String>* recorder)
{
    recorded = recorder;
}
