/*
 * Unpacks a zip archive with minizip in one pass and gives up at the first entry that is refused
 * or fails. Each entry has its name and type checked, then becomes a folder or is streamed to a
 * file, with all files drawing on one byte budget. The helpers work on minizip's current entry,
 * which only `extractInto` moves.
 */
#include "menu/updater/MenuArchive.h"

#include <minizip/unzip.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace MenuArchive
{
namespace
{
// Unix "made by" host in the high byte of the version; its mode sits in the high half of the attributes.
constexpr unsigned long unixHost = 3;

bool isSymbolicLink(const unz_file_info64& info)
{
    // A version of 0x031E gives host 3, so the mode is examined; 0x0014 gives host 0, whose
    // attributes hold no Unix mode.
    if ((info.version >> 8) != unixHost) return false;
    const auto mode = static_cast<mode_t>(info.external_fa >> 16);
    return S_ISLNK(mode);
}

bool writeCurrentEntry(unzFile zip, const fs::path& target, uint64_t& budget)
{
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    std::vector<char> buffer(64 * 1024);
    int read = 0;
    // `read` ends at 0 at the end of the entry, below 0 on a read error, and above 0 when the file
    // refused a write; only 0 counts as whole.
    while (out && (read = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
    {
        // Counts the bytes really unpacked, not the size the entry declares. With 10 left, a block
        // of 10 passes and leaves 0, while one of 11 fails unwritten.
        if (static_cast<uint64_t>(read) > budget)
        {
            unzCloseCurrentFile(zip);
            return false;
        }
        budget -= static_cast<uint64_t>(read);
        out.write(buffer.data(), read);
    }
    // Closing checks the entry's CRC once it was read to its end.
    const bool whole = unzCloseCurrentFile(zip) == UNZ_OK && read == 0;
    // Closing flushes the stream, so a write that fails only now still shows in `good()`.
    out.close();
    return whole && out.good();
}

bool extractCurrentEntry(unzFile zip, const fs::path& folder, uint64_t& budget)
{
    unz_file_info64 info{};
    std::vector<char> name(4096);
    if (unzGetCurrentFileInfo64(zip, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    const std::string entry(name.data());
    if (!entryNameIsSafe(entry) || isSymbolicLink(info)) return false;
    const fs::path target = folder / fs::path(entry);
    std::error_code error;
    // `back` needs a name that is not empty, which the check above has ensured.
    if (entry.back() == '/')
    {
        fs::create_directories(target, error);
        return !error;
    }
    // An archive need not list a folder before the files in it. A folder that already exists is no
    // error.
    fs::create_directories(target.parent_path(), error);
    if (error) return false;
    return writeCurrentEntry(zip, target, budget);
}
} // namespace

bool entryNameIsSafe(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos
        || name.find(':') != std::string::npos)
        return false;
    // Compared part by part: "a/../b" is refused, while "a..b/c" passes.
    for (const auto& part : fs::path(name))
        if (part == "..") return false;
    return true;
}

Extraction extractInto(const std::string& archive, const std::string& folder, uint64_t maxBytes)
{
    unzFile zip = unzOpen64(archive.c_str());
    if (zip == nullptr) return Extraction::cannotOpen;
    uint64_t budget = maxBytes;
    int step = unzGoToFirstFile(zip);
    // A failed entry becomes an error code that ends the loop, as does an error in moving on; only
    // the end-of-list code means that all entries were unpacked.
    while (step == UNZ_OK)
        step = extractCurrentEntry(zip, folder, budget) ? unzGoToNextFile(zip) : UNZ_BADZIPFILE;
    unzClose(zip);
    return step == UNZ_END_OF_LIST_OF_FILE ? Extraction::done : Extraction::failed;
}

} // namespace MenuArchive
