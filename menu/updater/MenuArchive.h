#pragma once

#include <cstdint>
#include <string>

// The menu content archive: a zip file unpacked into a folder of its own.
namespace MenuArchive
{
enum class Extraction
{
    done,
    cannotOpen, // missing, unreadable or not a zip archive
    failed,     // an entry that does not read whole, cannot be written, or would leave the folder
};

// What an archive may unpack to at the most, so that a small download cannot fill the disk.
inline constexpr uint64_t maxUnpackedBytes = uint64_t{512} << 20;

// Extracts every entry into `folder`, which exists. An entry named by an absolute path, with a ".." or a
// backslash component, or stored as a symbolic link is refused, and so is an archive that unpacks to more
// than `maxBytes`; either fails the whole extraction, and what was written before stays in the folder for
// the caller to drop.
Extraction extractInto(const std::string& archive, const std::string& folder, uint64_t maxBytes = maxUnpackedBytes);

// Whether a zip entry's name stays inside the folder it is unpacked into.
bool entryNameIsSafe(const std::string& name);
} // namespace MenuArchive
