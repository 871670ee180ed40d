#pragma once

namespace Platform
{

// Notes on what the program is doing (rates taken, files opened, the audio session's steps) for a user who
// asked for them: written to standard error while enabled, dropped otherwise. Off at start. Never call it
// on the audio thread.
void setDiagnosticsEnabled(bool enabled);
bool diagnosticsEnabled();
void diagnostic(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace Platform
