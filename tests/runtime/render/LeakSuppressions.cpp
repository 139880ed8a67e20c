// The GL driver and the session bus keep a few allocations for the whole process, by design; they
// are not ours to free. The driver is loaded by GLX with dlopen and unloaded before the leak check,
// which would leave its frames unnamed, so it is pinned here (RTLD_NODELETE) to stay matchable.
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libGLX_mesa.so\n"
           "leak:libX11.so\n";
}

namespace
{
[[maybe_unused]] const bool pinned = []
{
    for (const char* driver : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "swrast_dri.so"})
    {
        if (dlopen(driver, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE))
            return true;
    }
    return false;
}();
} // namespace
