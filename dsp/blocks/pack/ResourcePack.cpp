/*
 * Finds resources by name in an ordered list of roots, which are pack files or folders, and copies
 * their bytes to a sink. The roots and the open packs live in one process-wide state. The public
 * functions hold its mutex while they search or read, because all readers of a pack share one
 * stream position. Roots are registered first; a location filled in by `locateResource` is then
 * passed to `readResource`.
 */
#include "dsp/blocks/pack/ResourcePack.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

namespace QN::VNK::Pak
{
namespace
{
namespace fs = std::filesystem;

const std::string encipheredSuffix = ".cry";

struct PackRoots
{
    std::mutex mutex;
    std::vector<std::string> roots;
    std::map<std::string, std::shared_ptr<Manager>> managers;
};

// Built on the first call, which the language makes thread-safe.
PackRoots& packRoots()
{
    static PackRoots state;
    return state;
}

// The comparison is case-sensitive, so "data.PAK" is treated as a folder root. A path without a
// dot is compared whole.
bool isPackPath(const std::string& path)
{
    const auto dot = path.rfind('.');
    return (dot == std::string::npos ? path : path.substr(dot + 1)) == "pak";
}

// A resource name under a folder root must stay below the root.
bool staysBelowRoot(const std::string& name)
{
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    const fs::path relative(name);
    // A root name is tested separately because on Windows "C:x" is not absolute and yet leaves the
    // root.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) return false;
    // Any ".." is refused, even in "a/../b", which would end up below the root.
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

// Reads everything before writing, so that a short read leaves the sink untouched.
bool copyBytes(std::istream& in, std::size_t size, std::ostream& sink)
{
    std::vector<char> bytes(size);
    if (size > 0 && !in.read(bytes.data(), static_cast<std::streamsize>(size))) return false;
    sink.write(bytes.data(), static_cast<std::streamsize>(size));
    return true;
}

// `searchEnds` tells "this pack settles the question" apart from the return value. It is true for
// a plain and for an enciphered hit, and false when the pack knows neither name.
bool locateInPack(const std::string& name, const std::shared_ptr<Manager>& pack, ResourceLocation& location,
                  bool& searchEnds)
{
    std::istream* stream = nullptr;
    int32_t size = 0;
    searchEnds = true;
    if (pack->seekEntry(name, stream, size))
    {
        // Keeps the entry's name rather than its offset; `readResource` looks it up and seeks
        // again, since other reads may have moved the stream.
        location = {static_cast<uint32_t>(size), true, false, name, pack};
        return true;
    }
    if (pack->seekEntry(name + encipheredSuffix, stream, size))
    {
        // Without a key the decipher step cannot read the entry: its verdict is "not readable".
        location = {0, true, true, name, pack};
        return false;
    }
    searchEnds = false;
    return false;
}

bool locateOnDisk(const std::string& root, const std::string& name, ResourceLocation& location)
{
    if (!staysBelowRoot(name)) return false;
    const std::string full = root + "/" + name;
    std::error_code error;
    // The overload with an error code returns false for a missing path instead of throwing.
    // Directories are refused too.
    if (!fs::is_regular_file(full, error)) return false;
    const auto size = fs::file_size(full, error);
    if (error) return false;
    location = {static_cast<uint32_t>(size), false, false, full, nullptr};
    return true;
}
} // namespace

void registerPackFile(const std::string& path)
{
    std::error_code error;
    if (!fs::exists(path, error)) return;
    auto& state = packRoots();
    const std::lock_guard lock(state.mutex);
    if (std::find(state.roots.begin(), state.roots.end(), path) == state.roots.end())
        state.roots.push_back(path);
    // A pack that cannot be parsed still gets a manager; its table is empty, so searches pass over
    // it.
    if (isPackPath(path) && state.managers.find(path) == state.managers.end())
        state.managers.emplace(path, std::make_shared<Manager>(path));
}

bool locateResource(const std::string& name, ResourceLocation& location)
{
    auto& state = packRoots();
    const std::lock_guard lock(state.mutex);
    location = {};
    for (const auto& root : state.roots)
    {
        // A root with a manager is a pack; one without is a folder.
        const auto manager = state.managers.find(root);
        if (manager == state.managers.end())
        {
            if (locateOnDisk(root, name, location)) return true;
            continue;
        }
        bool searchEnds = false;
        const bool found = locateInPack(name, manager->second, location, searchEnds);
        // An enciphered hit ends the search with false, so a plain copy under a later root is not
        // used.
        if (searchEnds) return found;
    }
    return false;
}

bool readResource(const ResourceLocation& location, std::ostream& sink)
{
    auto& state = packRoots();
    const std::lock_guard lock(state.mutex);
    if (location.enciphered) return false;
    if (location.inPack)
    {
        std::istream* stream = nullptr;
        int32_t size = 0;
        return location.pack && location.pack->seekEntry(location.path, stream, size) &&
               copyBytes(*stream, static_cast<std::size_t>(size), sink);
    }
    std::ifstream file(location.path, std::ios::binary);
    if (!file) return false;
    file.seekg(0, std::ios::end);
    // The length is measured afresh, as the file may have changed since it was located. A failed
    // measurement gives -1 and ends as false.
    const auto length = static_cast<std::streamoff>(file.tellg());
    file.seekg(0, std::ios::beg);
    return length >= 0 && copyBytes(file, static_cast<std::size_t>(length), sink);
}

} // namespace QN::VNK::Pak
