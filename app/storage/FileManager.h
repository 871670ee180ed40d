#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// The application's folders and the file operations of the screen-side code. Failures of the platform
// are swallowed: they leave the file system as it was and report nothing beyond the results listed.
namespace FileManager
{

using Date = std::chrono::system_clock::time_point;

std::string appResourcesPath();
std::string appDocumentsPath();
// The temporary folder, created whenever it is missing.
std::string appTemporaryPath();
// Application Support; created with its parents the first time a path inside it is asked for.
std::string appPrivatePath();
std::string appCachesPath();
// The private folder's "temporary" folder, created whenever it is missing.
std::string appUserTemporaryPath();

// "folder/name".
std::string pathInAppResources(const std::string& name);
std::string pathInAppDocuments(const std::string& name);
std::string pathInAppUserTemporary(const std::string& name);
std::string pathInAppCaches(const std::string& name);
std::string pathInAppPrivate(const std::string& name);
// The temporary folder immediately followed by the name (no separator is added).
std::string pathInAppTemporary(const std::string& name);

void createDirectoryAtPath(const std::string& path);
void removePath(const std::string& path);
void createAndClenaupUserTemporary();
// Removes everything below a folder path ending with "/"; the folder itself stays.
void removeAllFilesInFolder(const std::string& folder);
// Copies (moves) the file into the folder under its own name, replacing a file of that name.
void copyFileInFolder(const std::string& source, const std::string& folder);
void moveFileInFolder(const std::string& source, const std::string& folder);

std::optional<Date> filePathModificationDate(const std::string& path);
bool setFilePathModificationDate(const std::string& path, Date date);
bool fileExistsAtPathAndHaveSameModificationDateOf(const std::string& path, const std::string& other);
void copyFileModificationDateFrom(const std::string& source, const std::string& target);

// Free space for the user on the volume of the documents folder, in whole mebibytes; 0 when unknown.
int getAvailableMegabytesOnMainVolume();
int megabytesOf(uint64_t bytes);
// The sizes of every item below the folder, folders' own entries included.
uint64_t sizeOfDirectory(const std::string& folder);

} // namespace FileManager
