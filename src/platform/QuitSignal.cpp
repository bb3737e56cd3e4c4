#include "platform/QuitSignal.h"

#include <csignal>

namespace
{
volatile std::sig_atomic_t requested = 0;

void Catch(int)
{
    requested = 1;
}
} // namespace

void QuitSignal::Install()
{
    struct sigaction action = {};
    action.sa_handler = Catch;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait in progress returns, so whoever waits looks at the request at once.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignal::Requested()
{
    return requested != 0;
}

void QuitSignal::Clear()
{
    requested = 0;
}
