#pragma once

#include <filesystem>
#include <string>

namespace cli
{

// Reads the audio file `source` whole at `sampleRate`, converting it from its own rate, and writes it as a
// stereo 32-bit float WAV file at `destination`, which it replaces only when every frame was read and
// written. False with the reason when the file cannot be read or the take cannot be written.
bool importTake(const std::filesystem::path& source, const std::filesystem::path& destination, int sampleRate,
                std::string& error);

} // namespace cli
