/*
 * Prints or drops each note according to one atomic flag, which guards no other data, so relaxed
 * access is enough.
 */
#include "platform/base/Diagnostics.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace Platform
{
namespace
{
std::atomic<bool> enabledFlag{false};
}

void setDiagnosticsEnabled(bool enabled)
{
    enabledFlag.store(enabled, std::memory_order_relaxed);
}

bool diagnosticsEnabled()
{
    return enabledFlag.load(std::memory_order_relaxed);
}

void diagnostic(const char* format, ...)
{
    if (!diagnosticsEnabled()) return;
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    // Added here, so formats need no newline of their own.
    std::fputc('\n', stderr);
}

} // namespace Platform
