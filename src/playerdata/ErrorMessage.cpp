#include "playerdata/ErrorMessage.h"

#include "platform/MessageBox.h"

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
    // The system's own caption for a box that names none.
    MessageBox::Show(text.CStr(), "Error");
}

void ErrorMessage::Record(Array<String>* recorder)
{
    recorded = recorder;
}
