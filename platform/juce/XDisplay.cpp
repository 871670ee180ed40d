#include "platform/juce/XDisplay.h"

#include <cstdlib>
#include <dlfcn.h>

namespace Platform
{
namespace
{
// The X library as JUCE's window loads it: at run time, by its versioned name. Kept loaded, as JUCE keeps
// it, so that a handler installed in it stays.
void* xLibrary()
{
    static void* const library = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    return library;
}

template <typename Function> Function xFunction(const char* name)
{
    return xLibrary() != nullptr ? reinterpret_cast<Function>(::dlsym(xLibrary(), name)) : nullptr;
}

int ignoreError(void*, void*)
{
    return 0;
}
} // namespace

std::string displayProblem()
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return "DISPLAY is not set";
    if (xLibrary() == nullptr) return "cannot load libX11.so.6";
    const auto open = xFunction<void* (*)(const char*)>("XOpenDisplay");
    const auto close = xFunction<int (*)(void*)>("XCloseDisplay");
    if (open == nullptr || close == nullptr) return "libX11.so.6 lacks XOpenDisplay";
    void* display = open(name);
    if (display == nullptr) return "cannot open display '" + std::string(name) + "'";
    close(display);
    return {};
}

void ignoreRefusedXRequests()
{
    using Handler = int (*)(void*, void*);
    if (const auto install = xFunction<Handler (*)(Handler)>("XSetErrorHandler")) install(&ignoreError);
}

} // namespace Platform
