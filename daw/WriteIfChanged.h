#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace QN::DAW
{

// h = h * 65599 + byte over the stream, from h = 0, wrapping in 64 bits.
uint64_t hashStream(juce::InputStream& stream);
// Writes `data` to `file` unless the file already holds the same bytes (same size and hash). The write
// replaces the file atomically, making its folder when missing; false, the old file kept, when it fails.
bool writeIfChanged(const juce::File& file, const void* data, size_t size);

} // namespace QN::DAW
