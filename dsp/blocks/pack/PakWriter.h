#pragma once

#include <string>
#include <vector>

namespace QN::VNK::Pak
{

// Builds a resource pack: the header, the entry table and the entries' bytes in the order they were added.
class PakWriter
{
public:
    // False (and nothing added) for an empty name or one holding a NUL byte.
    bool add(const std::string& name, std::string bytes);

    std::string encode() const;
    bool write(const std::string& path) const;

    std::size_t size() const { return entries.size(); }

private:
    std::vector<std::pair<std::string, std::string>> entries;
};

} // namespace QN::VNK::Pak
