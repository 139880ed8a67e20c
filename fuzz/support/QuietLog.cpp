/*
 * Turns console logging off on the first call; later calls change nothing.
 */
#include "fuzz/support/FuzzInput.h"
#include "runtime/core/Log.h"

void Fuzz::QuietLog()
{
    static const bool quiet = []
    {
        Runtime::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
}
