/*
 * Holds a JUCE read-only mapping only once it has fully succeeded, so the accessors need a single
 * null test.
 */
#include "ui/main/controls/QNUEMemoryMappedFile.h"

#include <juce_core/juce_core.h>

// Defaulted here, where juce::MemoryMappedFile is complete: the header only declares it, and
// unique_ptr needs the full type to delete it.
QNUEMemoryMappedFile::QNUEMemoryMappedFile() = default;

QNUEMemoryMappedFile::~QNUEMemoryMappedFile() = default;

std::unique_ptr<QNUEMemoryMappedFile> QNUEMemoryMappedFile::mappedFileWithPath(const std::string& path)
{
    auto file = std::make_unique<QNUEMemoryMappedFile>();
    if (!file->openPath(path)) return nullptr;
    return file;
}

bool QNUEMemoryMappedFile::openPath(const std::string& path)
{
    // Dropped first, so pointers from an earlier `data()` are dead even when the call fails.
    mapping.reset();
    const juce::File file(juce::String::fromUTF8(path.c_str()));
    if (!file.existsAsFile() || file.getSize() <= 0) return false;
    auto mapped = std::make_unique<juce::MemoryMappedFile>(file, juce::MemoryMappedFile::readOnly);
    if (mapped->getData() == nullptr || mapped->getSize() == 0) return false;
    mapping = std::move(mapped);
    return true;
}

const std::uint8_t* QNUEMemoryMappedFile::data() const
{
    return mapping ? static_cast<const std::uint8_t*>(mapping->getData()) : nullptr;
}

std::uint64_t QNUEMemoryMappedFile::length() const
{
    return mapping ? static_cast<std::uint64_t>(mapping->getSize()) : 0;
}
