/*
 * Saves bytes only when they differ from the file's: the size is compared first, then a hash of
 * the file, read in chunks, against the same hash of the new bytes.
 */
#include "daw/WriteIfChanged.h"

#include "platform/base/ReplacementFile.h"

namespace QN::DAW
{
namespace
{
// Carries on from the hash passed in, so a stream hashed chunk by chunk gives the value of one
// pass; bytes 1 and 2 from 0 give 1 * 65599 + 2 = 65601.
uint64_t hashBytes(uint64_t hash, const uint8_t* bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        hash = hash * 65599u + bytes[i];
    return hash;
}
} // namespace

uint64_t hashStream(juce::InputStream& stream)
{
    uint64_t hash = 0;
    uint8_t chunk[4096];
    for (int read; (read = stream.read(chunk, int(sizeof(chunk)))) > 0;)
        hash = hashBytes(hash, chunk, size_t(read));
    return hash;
}

bool writeIfChanged(const juce::File& file, const void* data, size_t size)
{
    if (file.existsAsFile() && file.getSize() == juce::int64(size))
    {
        juce::FileInputStream stream(file);
        const uint64_t current = stream.openedOk() ? hashStream(stream) : 0;
        if (current == hashBytes(0, static_cast<const uint8_t*>(data), size)) return true;
    }
    if (!file.getParentDirectory().createDirectory()) return false;
    return Platform::replaceFileContents(file.getFullPathName().toStdString(), data, size);
}

} // namespace QN::DAW
