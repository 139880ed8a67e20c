#include "runtime/core/Log.h"

// Entry point of the game; the frame loop and scenes take over from here as they land.
int main(int, char**)
{
    Runtime::Log::Info("Montaro starting");
    return 0;
}
