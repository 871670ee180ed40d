#include "cli/ReplaceableTarget.h"

#include "platform/base/ReplacementFile.h"

#include <cerrno>
#include <cstring>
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
    if (!error.empty()) return false;
    // The writers' own temporary, made and removed: the folder takes new files.
    Platform::ReplacementFile probe;
    if (probe.open(target.string())) return true;
    error = "cannot create files in " + folder.string() + ": " + reason();
    return false;
}

} // namespace cli
