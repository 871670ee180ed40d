#pragma once

#include <cstdint>
#include <fstream>
#include <istream>
#include <map>
#include <string>

namespace QN::VNK::Pak
{

// Where an entry's bytes lie in its pack file.
struct PakEntry
{
    int32_t offset = 0;
    int32_t size = 0;
};

using PakDirectory = std::map<std::string, PakEntry>;

// Reads a pack's header and entry table from `stream`. Returns false (and leaves `entries` empty) when the
// header is not a version-1 pack or the table is cut short. Entries whose bytes would lie outside the
// stream, with negative fields or an empty name are left out and counted in `rejected`. When a name occurs
// twice, the first entry counts.
bool readPakDirectory(std::istream& stream, PakDirectory& entries, int& rejected);

// One registered pack file, open for the manager's lifetime. Its stream is shared by every reader, so
// callers serialise access (the pack registry's mutex does).
class Manager
{
public:
    explicit Manager(const std::string& path);

    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // Positions the stream at the entry's first byte and reports its size; false when there is no entry.
    bool seekEntry(const std::string& name, std::istream*& entryStream, int32_t& size);

    bool isValid() const { return valid; }
    const PakDirectory& directory() const { return entries; }

private:
    std::ifstream stream;
    bool valid = false;
    PakDirectory entries;
};

} // namespace QN::VNK::Pak
