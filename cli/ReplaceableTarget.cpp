#include "cli/ReplaceableTarget.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace cli
{
namespace
{
std::string reason()
{
    return std::strerror(errno);
}

// Why `target` cannot be replaced in `folder`, or empty when it can.
std::string replaceability(const std::filesystem::path& target, const std::filesystem::path& folder)
{
    struct stat dir = {};
    if (::stat(folder.c_str(), &dir) != 0) return "its folder " + folder.string() + ": " + reason();
    if (!S_ISDIR(dir.st_mode)) return folder.string() + " is not a folder";
    struct stat file = {};
    if (::stat(target.c_str(), &file) != 0) return errno == ENOENT ? "" : reason();
    if (S_ISDIR(file.st_mode)) return "it is a folder";
    if (!S_ISREG(file.st_mode)) return "it is not a regular file";
    // In a sticky folder only the owner of the file or of the folder may replace it.
    const uid_t user = ::geteuid();
    if ((dir.st_mode & S_ISVTX) && user != 0 && user != file.st_uid && user != dir.st_uid)
        return "it belongs to another user in a folder that only lets owners replace files";
    return "";
}

// Whether a new file can be made in `folder`: one with a random hidden name is created and removed.
bool takesNewFiles(const std::filesystem::path& folder, std::string& error)
{
    std::random_device seed;
    std::mt19937 random(seed());
    constexpr const char* letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 64; ++attempt)
    {
        std::string name = ".vantor-";
        for (int i = 0; i < 8; ++i)
            name += letters[random() % 36];
        const auto path = folder / name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
        {
            ::close(fd);
            ::unlink(path.c_str());
            return true;
        }
        if (errno != EEXIST) break;
    }
    error = "cannot create files in " + folder.string() + ": " + reason();
    return false;
}
} // namespace

bool checkReplaceable(const std::filesystem::path& target, std::string& error)
{
    if (!target.has_filename())
    {
        error = "it names a folder, not a file";
        return false;
    }
    const auto folder = target.parent_path();
    error = replaceability(target, folder);
    return error.empty() && takesNewFiles(folder, error);
}

} // namespace cli
