/*
 * Reads a pack's entry table into a map by name and uses it to position the pack's stream at an
 * entry's bytes. `Manager` reads the table once, on construction, and keeps the file open.
 * `seekEntry` then needs just a lookup and a seek, and the caller reads the bytes from the stream
 * it is handed.
 */
#include "dsp/blocks/pack/PakManager.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace QN::VNK::Pak
{
namespace
{
constexpr char magic[] = "QNRPAK";
// Leaves out the literal's terminating NUL, which is not in the file.
constexpr std::size_t magicSize = 6;
// Six magic bytes, then the version and the entry count at four bytes each.
constexpr int64_t headerSize = 14;
// The smallest table record: a one-byte name, its NUL, offset and size.
constexpr int64_t smallestRecord = 10;

bool readInt32(std::istream& in, int32_t& value)
{
    std::array<unsigned char, 4> b{};
    if (!in.read(reinterpret_cast<char*>(b.data()), 4)) return false;
    value = static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                 uint32_t(b[3]) << 24);
    return true;
}

// Rewinds the stream afterwards. If the seek fails the result is -1, which the caller rejects as
// shorter than a header.
int64_t streamLength(std::istream& in)
{
    in.seekg(0, std::ios::end);
    const auto length = static_cast<int64_t>(in.tellg());
    in.seekg(0, std::ios::beg);
    return length;
}

// Reads a NUL-terminated name of at most `limit` bytes; false when no NUL comes in time.
bool readName(std::istream& in, int64_t limit, std::string& name)
{
    name.clear();
    for (int64_t i = 0; i < limit; ++i)
    {
        // Kept as an int so that a 0xFF byte in a name differs from the end of the stream.
        const int c = in.get();
        if (c == std::char_traits<char>::eof()) return false;
        if (c == 0) return true;
        name.push_back(static_cast<char>(c));
    }
    return false;
}
} // namespace

bool readPakDirectory(std::istream& stream, PakDirectory& entries, int& rejected)
{
    entries.clear();
    rejected = 0;
    if (!stream.good()) return false;
    const int64_t length = streamLength(stream);
    char head[magicSize];
    int32_t version = 0, count = 0;
    if (length < headerSize || !stream.read(head, magicSize) || std::memcmp(head, magic, magicSize) != 0 ||
        !readInt32(stream, version) || version != 1 || !readInt32(stream, count))
        return false;
    // Read as unsigned, a negative count becomes a huge one and fails the next test.
    const int64_t entryCount = static_cast<uint32_t>(count);
    // Bounds the loop by what the stream could hold: 34 bytes leave room for (34 - 14) / 10 = 2
    // records, so a count of 3 fails here.
    if (entryCount > (length - headerSize) / smallestRecord) return false;

    // Filled separately and handed over at the end, because any later record can still fail the
    // whole read.
    PakDirectory table;
    std::string name;
    for (int64_t i = 0; i < entryCount; ++i)
    {
        const int64_t left = length - static_cast<int64_t>(stream.tellg());
        PakEntry entry;
        if (!readName(stream, left, name) || !readInt32(stream, entry.offset) ||
            !readInt32(stream, entry.size))
            return false;
        // Offsets count from the start of the stream. The sum is widened first, as two large
        // 32-bit values would overflow.
        const bool inside =
            entry.offset >= 0 && entry.size >= 0 && int64_t(entry.offset) + entry.size <= length;
        if (name.empty() || !inside)
            ++rejected;
        else
            table.emplace(name, entry);
    }
    entries = std::move(table);
    return true;
}

Manager::Manager(const std::string& path) : stream(path, std::ios::binary)
{
    int rejected = 0;
    valid = readPakDirectory(stream, entries, rejected);
    // Reading may have left error flags behind. An invalid pack keeps an empty table, so
    // `seekEntry` finds nothing in it.
    stream.clear();
    if (!valid)
        std::fprintf(stderr, "Pak: \"%s\" is not a readable resource pack\n", path.c_str());
    else if (rejected > 0)
        std::fprintf(stderr, "Pak: \"%s\": %d entries lie outside the file and are ignored\n", path.c_str(),
                     rejected);
}

// The outputs are left alone when the name is unknown. The stream still belongs to the manager,
// and the next call moves it.
bool Manager::seekEntry(const std::string& name, std::istream*& entryStream, int32_t& size)
{
    const auto found = entries.find(name);
    if (found == entries.end()) return false;
    stream.clear();
    stream.seekg(found->second.offset, std::ios::beg);
    entryStream = &stream;
    size = found->second.size;
    return true;
}

} // namespace QN::VNK::Pak
