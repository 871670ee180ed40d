#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace juce
{
class MemoryMappedFile;
}

// A whole file mapped read-only into memory. An empty or missing file does not map. The mapping lasts as
// long as the object.
class QNUEMemoryMappedFile
{
public:
    QNUEMemoryMappedFile();
    ~QNUEMemoryMappedFile();
    QNUEMemoryMappedFile(const QNUEMemoryMappedFile&) = delete;
    QNUEMemoryMappedFile& operator=(const QNUEMemoryMappedFile&) = delete;

    // A new object that has mapped the file, or null when the file does not map.
    static std::unique_ptr<QNUEMemoryMappedFile> mappedFileWithPath(const std::string& path);

    // Maps the file in place of any earlier mapping; false, leaving nothing mapped, when it does not map.
    bool openPath(const std::string& path);

    // The first byte of the mapping and the file's size in bytes; null and 0 when nothing is mapped.
    const std::uint8_t* data() const;
    std::uint64_t length() const;

private:
    std::unique_ptr<juce::MemoryMappedFile> mapping;
};
