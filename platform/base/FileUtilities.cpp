/*
 * Reads, writes, copies and moves whole files, and formats short strings. Writes that replace a
 * file go through Platform's replacement file, while moves and copies that must not replace end in
 * one rename that refuses an existing target. File errors come back as false.
 */
#include "platform/base/FileUtilities.h"

#include "platform/base/ReplacementFile.h"

#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace
{
// Lets unique_ptr close the file on every return path.
struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Sized by seeking to the end and read in one go; a stream that cannot seek (a pipe) is read to its end.
bool readWhole(std::FILE* file, std::vector<uint8_t>& bytes)
{
    if (std::fseek(file, 0, SEEK_END) == 0)
    {
        const long size = std::ftell(file);
        if (size >= 0 && std::fseek(file, 0, SEEK_SET) == 0)
        {
            bytes.resize(size_t(size));
            // A file that shrank after it was measured gives a short read and so false; an empty
            // file succeeds.
            return std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
        }
    }
    // Clears what the failed seek may have left, so that ferror below speaks only of the reads.
    std::clearerr(file);
    uint8_t chunk[65536];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + got);
    return !std::ferror(file);
}
} // namespace

bool readFileToBytes(const std::string& path, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    if (readWhole(file.get(), bytes)) return true;
    // Drops the part read before the failure.
    bytes.clear();
    return false;
}

bool readFileToString(const std::string& path, std::string& text)
{
    std::vector<uint8_t> bytes;
    const bool ok = readFileToBytes(path, bytes);
    text.assign(bytes.begin(), bytes.end());
    return ok;
}

bool writeBytesToFile(const std::vector<uint8_t>& bytes, const std::string& path)
{
    return Platform::replaceFileContents(path, bytes.data(), bytes.size());
}

bool writeStringToFile(const std::string& text, const std::string& path)
{
    return Platform::replaceFileContents(path, text.data(), text.size());
}

bool copyFileReplacing(const std::string& from, const std::string& to)
{
    std::error_code error;
    // Keeps out folders, and devices or pipes that may never end.
    if (!std::filesystem::is_regular_file(from, error)) return false;
    const std::unique_ptr<std::FILE, FileCloser> in(std::fopen(from.c_str(), "rb"));
    Platform::ReplacementFile out;
    if (!in || !out.open(to)) return false;
    char buffer[65536];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, in.get())) > 0;)
        if (std::fwrite(buffer, 1, read, out.stream()) != read) return false;
    // fread returns 0 at the end and on an error alike, so ferror must be asked before the copy is
    // committed.
    return !std::ferror(in.get()) && out.commit();
}

bool movePathWithoutReplacing(const std::string& from, const std::string& to)
{
    // The kernel checks and renames in one step, so nothing can appear at the target in between.
    // Moving to another file system fails.
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

bool copyPathWithoutReplacing(const std::string& from, const std::string& to)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // symlink_status does not follow links, so even a dangling link counts as something standing
    // there.
    if (fs::symlink_status(to, error).type() != fs::file_type::not_found) return false;
    const std::string aside = to + ".partial";
    // Clears the remains of an interrupted copy; whatever has the .partial name is deleted.
    fs::remove_all(aside, error);
    fs::copy(from, aside, fs::copy_options::recursive, error);
    // The check above only spares a useless copy; this rename decides if something took the name
    // meanwhile.
    if (!error && movePathWithoutReplacing(aside, to)) return true;
    fs::remove_all(aside, error);
    return false;
}

// Parent folders are not made, so a missing one gives false.
bool makeDirectory(const std::string& path)
{
    return ::mkdir(path.c_str(), 0777) == 0;
}

void formatString(std::string& out, const char* format, ...)
{
    char buffer[2000];
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    // vsnprintf returns the uncut length, so only its sign matters here: negative is a failure and
    // gives an empty string.
    out = written < 0 ? std::string() : std::string(buffer);
}
