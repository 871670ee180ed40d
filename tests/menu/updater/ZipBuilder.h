#pragma once

// Zip archives made by a test, entry by entry, with minizip.
#include <minizip/zip.h>
#include <sys/stat.h>

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

struct ZipEntry
{
    std::string name;
    std::string content;
    bool symbolicLink = false; // stored with a Unix link mode; the content is the link's target
};

inline std::string zipOf(const std::vector<ZipEntry>& entries)
{
    const juce::File file = juce::File::createTempFile("zip");
    zipFile zip = zipOpen64(file.getFullPathName().toRawUTF8(), APPEND_STATUS_CREATE);
    for (const ZipEntry& entry : entries)
    {
        zip_fileinfo info{};
        const mode_t mode = entry.symbolicLink ? (S_IFLNK | 0777) : (S_IFREG | 0644);
        info.external_fa = static_cast<uLong>(mode) << 16;
        // Made by a Unix host (3), so that the mode counts.
        zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                (3 << 8) | 20, 0, 0);
        zipWriteInFileInZip(zip, entry.content.data(), static_cast<unsigned>(entry.content.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    file.deleteFile();
    return std::string(static_cast<const char*>(bytes.getData()), bytes.getSize());
}
