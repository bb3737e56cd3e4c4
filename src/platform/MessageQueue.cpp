/*
 * Keeps messages in a ring where first is the oldest and count the number waiting. A quit is held
 * outside the ring, so a full queue cannot drop it.
 */
#include "platform/MessageQueue.h"

int MessageQueue::Post(const Message& msg)
{
    if (msg.message == WM_MOUSEMOVE && count > 0)
    {
        Message& last = ring[(first + count - 1) % Capacity];
        if (last.message == WM_MOUSEMOVE)
        {
            // Merging comes before the capacity check, so a full queue still takes the newest
            // position.
            last = msg;
            return 1;
        }
    }
    if (count == Capacity)
        return 0;
    ring[(first + count) % Capacity] = msg;
    ++count;
    return 1;
}

void MessageQueue::PostQuit(int exitCode)
{
    quitPending = true;
    quitCode = exitCode;
}

int MessageQueue::Take(Message& msg)
{
    if (count > 0)
    {
        msg = ring[first];
        first = (first + 1) % Capacity;
        --count;
        return 1;
    }
    if (quitPending)
    {
        quitPending = false;
        msg = Message{WM_QUIT, static_cast<uintptr_t>(quitCode), 0};
        return 1;
    }
    return 0;
}
