/*
 * Collects named byte strings and lays them out in the form that `readPakDirectory` reads: header,
 * table, then contents. `encode` sizes the table before writing it, because each record holds the
 * absolute offset of bytes that follow the table.
 */
#include "dsp/blocks/pack/PakWriter.h"

#include <cstdint>
#include <fstream>

namespace QN::VNK::Pak
{
namespace
{
void appendInt32(std::string& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>(value >> shift & 0xFF));
}
} // namespace

bool PakWriter::add(const std::string& name, std::string bytes)
{
    // Names end at a NUL in the table, so one inside a name would cut it short for the reader.
    // Duplicate names are accepted.
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    entries.emplace_back(name, std::move(bytes));
    return true;
}

std::string PakWriter::encode() const
{
    std::size_t tableSize = 0;
    for (const auto& [name, bytes] : entries)
        tableSize += name.size() + 1 + 8;
    std::string out = "QNRPAK";
    appendInt32(out, 1);
    appendInt32(out, static_cast<uint32_t>(entries.size()));
    // With a single entry named "a" the table takes 10 bytes, so its contents start at 14 + 10 =
    // 24.
    std::size_t offset = out.size() + tableSize;
    for (const auto& [name, bytes] : entries)
    {
        out += name;
        out.push_back('\0');
        appendInt32(out, static_cast<uint32_t>(offset));
        appendInt32(out, static_cast<uint32_t>(bytes.size()));
        offset += bytes.size();
    }
    for (const auto& entry : entries)
        out += entry.second;
    return out;
}

bool PakWriter::write(const std::string& path) const
{
    const std::string bytes = encode();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings out errors of buffered writes; a file that could not be opened also ends
    // here as false.
    return static_cast<bool>(file.flush());
}

} // namespace QN::VNK::Pak
