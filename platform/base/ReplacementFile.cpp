#include "platform/base/ReplacementFile.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform
{
namespace
{
constexpr int creationAttempts = 64;

// "." + name + "." + 8 hex digits, the name shortened so that the whole fits a file name.
std::string temporaryName(const std::string& name, uint32_t suffix)
{
    constexpr size_t reserved = 10;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", unsigned(suffix));
    // Appended piece by piece: GCC 12 at -O3 misreads the chained concatenation as an overlapping copy.
    std::string temporary(1, '.');
    temporary.append(name, 0, NAME_MAX - reserved);
    temporary.push_back('.');
    temporary.append(hex);
    return temporary;
}

uint32_t randomSuffix()
{
    thread_local std::minstd_rand generator(std::random_device{}());
    return uint32_t(generator());
}
} // namespace

bool ReplacementFile::open(const std::string& path)
{
    discard();
    std::error_code error;
    const auto resolved = std::filesystem::canonical(path, error);
    target = error ? path : resolved.string();
    struct stat info = {};
    if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    {
        file = std::fopen(target.c_str(), "wb");
        return file != nullptr;
    }
    return createTemporary();
}

// Created with O_EXCL under a fresh name, so that it never meets another file; the process's umask applies
// to a new file, an old file's permissions carry over.
bool ReplacementFile::createTemporary()
{
    const std::filesystem::path where(target);
    const auto folder = where.has_parent_path() ? where.parent_path() : std::filesystem::path(".");
    struct stat old = {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    for (int attempt = 0; attempt < creationAttempts; ++attempt)
    {
        const std::string candidate =
            (folder / temporaryName(where.filename().string(), randomSuffix())).string();
        const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
        {
            if (errno == EEXIST) continue;
            return false;
        }
        temporary = candidate;
        if (replacing) ::fchmod(fd, old.st_mode & 07777);
        file = ::fdopen(fd, "w+b");
        if (file != nullptr) return true;
        ::close(fd);
        discard();
        return false;
    }
    return false;
}

bool ReplacementFile::commit()
{
    if (file == nullptr) return false;
    bool ok = std::fflush(file) == 0 && !std::ferror(file);
    if (!temporary.empty()) ok = ok && ::fsync(::fileno(file)) == 0;
    ok = std::fclose(file) == 0 && ok;
    file = nullptr;
    if (temporary.empty()) return ok;
    ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    temporary.clear();
    return ok;
}

void ReplacementFile::discard()
{
    if (file != nullptr) std::fclose(file);
    file = nullptr;
    if (!temporary.empty()) ::unlink(temporary.c_str());
    temporary.clear();
}

bool replaceFileContents(const std::string& path, const void* data, size_t size)
{
    ReplacementFile file;
    if (!file.open(path)) return false;
    if (size > 0 && std::fwrite(data, 1, size, file.stream()) != size) return false;
    return file.commit();
}

} // namespace Platform
