/*
 * Lets tests compare, print and collect platform messages, so that a whole message sequence can be
 * checked in one expectation.
 */
#pragma once

#include "platform/Message.h"
#include "platform/Platform.h"

#include <ostream>
#include <vector>

inline bool operator==(const Message& a, const Message& b)
{
    return a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam;
}

inline std::ostream& operator<<(std::ostream& out, const Message& m)
{
    // lParam is split into its low and high 16 bits: MakeLParam(640, 480) prints as 640|480.
    return out << "{0x" << std::hex << m.message << std::dec << ", " << m.wParam << ", "
               << (m.lParam & 0xFFFF) << "|" << (m.lParam >> 16) << "}";
}

// Every message the platform has for the window now, oldest first.
inline std::vector<Message> Drain(Platform& platform)
{
    std::vector<Message> messages;
    Message msg;
    while (platform.PeekMessage(msg))
        messages.push_back(msg);
    return messages;
}
