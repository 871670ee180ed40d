/*
 * Turns the name a client sends into a path a file can be stored under. plainFileName reduces the
 * name, hasAudioExtension judges its ending, and freePathFor looks for an unused path by numbering
 * the stem. reserveFreePath builds on that search and closes the gap between looking and taking by
 * creating the file itself.
 */
#include "app/storage/transfer/UploadFileName.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace
{
constexpr size_t nameLimit = 255;
constexpr int renameAttempts = 999;

// The link itself is examined, not its target, so a dangling symbolic link counts as taken, and so
// does a path whose status cannot be read.
bool isFree(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found;
}
} // namespace

std::string plainFileName(const std::string& clientName)
{
    const size_t slash = clientName.find_last_of("/\\");
    std::string name;
    for (const char c : clientName.substr(slash == std::string::npos ? 0 : slash + 1))
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) name.push_back(c);
    // A name of nothing but dots and spaces, such as "..", has no first character to keep, and
    // erasing up to npos empties it.
    name.erase(0, name.find_first_not_of(". "));
    name.erase(name.find_last_not_of(' ') + 1);
    return name.size() > nameLimit ? std::string() : name;
}

bool hasAudioExtension(const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string extension = fileName.substr(dot + 1);
    for (const char* allowed : std::array{"wav", "aif", "mp3", "aac", "m4a"})
        if (extension == allowed) return true;
    return false;
}

std::string freePathFor(const std::string& folder, const std::string& fileName)
{
    const std::filesystem::path name(fileName);
    const std::filesystem::path first = std::filesystem::path(folder) / name;
    if (isFree(first)) return first.string();
    for (int n = 2; n <= renameAttempts; ++n)
    {
        // With n = 2, "take.wav" gives "take (2).wav"; extension() brings its own dot.
        const std::string candidate =
            name.stem().string() + " (" + std::to_string(n) + ")" + name.extension().string();
        if (candidate.size() > nameLimit) return {};
        const std::filesystem::path path = std::filesystem::path(folder) / candidate;
        if (isFree(path)) return path.string();
    }
    return {};
}

std::string reserveFreePath(const std::string& folder, const std::string& fileName)
{
    for (int attempt = 0; attempt < renameAttempts; ++attempt)
    {
        const std::string path = freePathFor(folder, fileName);
        if (path.empty()) return {};
        // O_EXCL makes the check and the creation one step, so of two uploads racing for a path
        // one gets EEXIST and searches again.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
        {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}
