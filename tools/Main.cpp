#include "game/core/common/MontaroApp.h"
#include "runtime/core/Log.h"
#include "runtime/platform/Application.h"
#include "tools/ToolRegistry.h"

#include <exception>
#include <iostream>

// montaro-tools <group> <command> ...: every command registers itself in its own file.
int main(int argc, char** argv)
{
    (void)Runtime::Application::SetName(MontaroApp::Name);
    // Tools talk on stdout/stderr; the game's log lines would mix into JSON output.
    Runtime::Log::SetConsoleEnabled(false);
    try
    {
        return Tools::ToolRegistry::Instance().Dispatch(argc, argv, std::cout, std::cerr);
    }
    catch (const std::exception& e)
    {
        std::cerr << "montaro-tools: " << e.what() << "\n";
        return 1;
    }
}
