#include "app/storage/FileManager.h"

#include "app/storage/PathString.h"
#include "platform/services/AppFolders.h"

#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <vector>

namespace fs = std::filesystem;

namespace FileManager
{
namespace
{
std::string joined(const std::string& folder, const std::string& name)
{
    return folder + "/" + name;
}

// Made once for each place the private folder is found at (the place moves only with the environment).
void setupPrivateDirectory(const std::string& folder)
{
    static std::mutex mutex;
    static std::string made;
    const std::lock_guard lock(mutex);
    if (made == folder) return;
    createDirectoryAtPath(folder);
    made = folder;
}

timespec timespecOf(Date date)
{
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(date.time_since_epoch()).count();
    timespec t{};
    t.tv_sec = time_t(since / 1000000000);
    t.tv_nsec = long(since % 1000000000);
    if (t.tv_nsec < 0)
    {
        t.tv_nsec += 1000000000;
        --t.tv_sec;
    }
    return t;
}

// The folder, made first when it is missing.
std::string madeIfMissing(const std::string& folder)
{
    std::error_code error;
    if (!fs::is_directory(folder, error)) createDirectoryAtPath(folder);
    return folder;
}

// The folder itself when it exists, else its nearest existing parent.
std::string existingFolderOf(fs::path path)
{
    std::error_code error;
    while (!path.empty() && !fs::exists(path, error) && path.has_parent_path() && path != path.parent_path())
        path = path.parent_path();
    return path.empty() ? "/" : path.string();
}
} // namespace

std::string appResourcesPath() { return Platform::currentAppFolders().resources; }
std::string appDocumentsPath() { return Platform::currentAppFolders().documents; }
std::string appTemporaryPath()
{
    return madeIfMissing(Platform::currentAppFolders().temporary);
}
std::string appPrivatePath() { return Platform::currentAppFolders().applicationSupport; }
std::string appCachesPath() { return Platform::currentAppFolders().caches; }

std::string appUserTemporaryPath()
{
    return madeIfMissing(appPrivatePath() + "/temporary");
}

std::string pathInAppResources(const std::string& name) { return joined(appResourcesPath(), name); }
std::string pathInAppDocuments(const std::string& name) { return joined(appDocumentsPath(), name); }
std::string pathInAppUserTemporary(const std::string& name) { return joined(appUserTemporaryPath(), name); }
std::string pathInAppCaches(const std::string& name) { return joined(appCachesPath(), name); }
std::string pathInAppTemporary(const std::string& name) { return appTemporaryPath() + name; }

std::string pathInAppPrivate(const std::string& name)
{
    const std::string folder = appPrivatePath();
    setupPrivateDirectory(folder);
    return joined(folder, name);
}

void createDirectoryAtPath(const std::string& path)
{
    std::error_code error;
    fs::create_directories(path, error);
}

void removePath(const std::string& path)
{
    if (!path.empty()) pathRemove(path);
}

void createAndClenaupUserTemporary()
{
    removeAllFilesInFolder(pathMakeWithFolderSeparator(appUserTemporaryPath()));
}

void removeAllFilesInFolder(const std::string& folder)
{
    std::vector<std::string> items;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        items.push_back(it->path().string());
    for (const auto& item : items)
        fs::remove_all(item, error); // an item gone with its folder is skipped
}

void copyFileInFolder(const std::string& source, const std::string& folder)
{
    const fs::path target = fs::path(folder) / pathFileName(source);
    std::error_code error;
    fs::remove(target, error);
    fs::copy_file(source, target, error);
}

void moveFileInFolder(const std::string& source, const std::string& folder)
{
    const fs::path target = fs::path(folder) / pathFileName(source);
    std::error_code error;
    fs::remove(target, error);
    fs::rename(source, target, error);
    if (error && fs::copy_file(source, target, error)) fs::remove(source, error); // across volumes
}

std::optional<Date> filePathModificationDate(const std::string& path)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return Date(std::chrono::duration_cast<Date::duration>(std::chrono::seconds(info.st_mtim.tv_sec) +
                                                           std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
}

bool setFilePathModificationDate(const std::string& path, Date date)
{
    const timespec times[2] = {{0, UTIME_OMIT}, timespecOf(date)};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool fileExistsAtPathAndHaveSameModificationDateOf(const std::string& path, const std::string& other)
{
    const auto date = filePathModificationDate(path);
    return date && date == filePathModificationDate(other);
}

void copyFileModificationDateFrom(const std::string& source, const std::string& target)
{
    if (const auto date = filePathModificationDate(source)) setFilePathModificationDate(target, *date);
}

int megabytesOf(uint64_t bytes)
{
    return int(double(bytes) * 0x1p-20);
}

int getAvailableMegabytesOnMainVolume()
{
    struct statvfs volume = {};
    if (::statvfs(existingFolderOf(appDocumentsPath()).c_str(), &volume) != 0) return 0;
    return megabytesOf(uint64_t(volume.f_bavail) * uint64_t(volume.f_frsize));
}

uint64_t sizeOfDirectory(const std::string& folder)
{
    uint64_t total = 0;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
    {
        struct stat info = {};
        if (::lstat(it->path().c_str(), &info) == 0) total += uint64_t(info.st_size);
    }
    return total;
}

} // namespace FileManager
