#include "cli/ReplacedFile.h"

#include "dsp/blocks/audiofile/AudioFileType.h"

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

// Why `target` cannot be replaced in `folder`, or empty when it can; `mode` gets
// an existing target's permission bits.
std::string replaceability(const std::filesystem::path& target, const std::filesystem::path& folder,
                           int& mode)
{
    struct stat dir = {};
    if (::stat(folder.c_str(), &dir) != 0) return "its folder " + folder.string() + ": " + reason();
    if (!S_ISDIR(dir.st_mode)) return folder.string() + " is not a folder";
    struct stat file = {};
    mode = -1;
    if (::stat(target.c_str(), &file) != 0) return errno == ENOENT ? "" : reason();
    if (S_ISDIR(file.st_mode)) return "it is a folder";
    if (!S_ISREG(file.st_mode)) return "it is not a regular file";
    // In a sticky folder only the owner of the file or of the folder may replace it.
    const uid_t user = ::geteuid();
    if ((dir.st_mode & S_ISVTX) && user != 0 && user != file.st_uid && user != dir.st_uid)
        return "it belongs to another user in a folder that only lets owners replace files";
    mode = int(file.st_mode & 07777);
    return "";
}

// Creates a new empty file with a random hidden name in `folder`, and gives
// `mode`, when it has none yet, the permissions a new file gets here. Empty
// when no file can be made.
std::filesystem::path reserveTemporary(const std::filesystem::path& folder, const std::string& extension,
                                       int& mode, std::string& error)
{
    std::random_device seed;
    std::mt19937 random(seed());
    constexpr const char* letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 64; ++attempt)
    {
        std::string name = ".vantor-";
        for (int i = 0; i < 8; ++i)
            name += letters[random() % 36];
        if (!extension.empty()) name += "." + extension;
        const auto path = folder / name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
        {
            struct stat created = {};
            if (mode < 0 && ::fstat(fd, &created) == 0) mode = int(created.st_mode & 07777);
            ::close(fd);
            return path;
        }
        if (errno != EEXIST) break;
    }
    error = "cannot create files in " + folder.string() + ": " + reason();
    return {};
}

bool syncPath(const std::filesystem::path& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}
} // namespace

std::unique_ptr<ReplacedFile> ReplacedFile::prepare(const std::filesystem::path& target, std::string& error)
{
    if (!target.has_filename())
    {
        error = "it names a folder, not a file";
        return nullptr;
    }
    const auto folder = target.parent_path();
    int mode = -1;
    error = replaceability(target, folder, mode);
    if (!error.empty()) return nullptr;
    auto temporary =
        reserveTemporary(folder, LAF::lowerCaseExtension(target.filename().string()), mode, error);
    if (temporary.empty()) return nullptr;
    return std::unique_ptr<ReplacedFile>(new ReplacedFile(target, std::move(temporary), mode));
}

ReplacedFile::ReplacedFile(std::filesystem::path target, std::filesystem::path temporary, int keptMode)
    : target(std::move(target)), temporary(std::move(temporary)), keptMode(keptMode)
{
}

ReplacedFile::~ReplacedFile()
{
    if (!committed) ::unlink(temporary.c_str());
}

bool ReplacedFile::commit(std::string& error)
{
    if ((keptMode >= 0 && ::chmod(temporary.c_str(), mode_t(keptMode)) != 0) ||
        !syncPath(temporary, O_RDONLY) || ::rename(temporary.c_str(), target.c_str()) != 0)
    {
        error = "cannot put it in place: " + reason();
        return false;
    }
    committed = true;
    // The rename itself lasts once the folder is synced.
    syncPath(target.parent_path(), O_RDONLY | O_DIRECTORY);
    return true;
}

} // namespace cli
