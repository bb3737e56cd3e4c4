#pragma once

#include "platform/Message.h"

// The window's posted messages, oldest first, in a fixed ring so that no frame allocates. Mouse moves
// are merged as Windows merges them: a move queued right after another replaces it. A quit request is
// delivered as WM_QUIT once every message before it has been taken.
class MessageQueue
{
public:
    static constexpr int Capacity = 512;

    // Returns 0 when the queue is full and the message was dropped.
    int Post(const Message& msg);
    void PostQuit(int exitCode);
    int Take(Message& msg);

private:
    Message ring[Capacity];
    int first = 0;
    int count = 0;
    bool quitPending = false;
    int quitCode = 0;
};
