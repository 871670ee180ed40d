#include "app/storage/PathString.h"

#include "app/storage/FileManager.h"

#include <filesystem>

namespace
{
std::string withoutTrailingSeparators(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Where the extension's dot is in the path (ignoring trailing separators), or npos.
size_t extensionDot(const std::string& path)
{
    const size_t nameStart = path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1;
    const size_t dot = path.find_last_of('.');
    return dot == std::string::npos || dot <= nameStart ? std::string::npos : dot;
}
} // namespace

std::string pathFileName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string pathFileExtension(const std::string& path)
{
    const std::string trimmed = withoutTrailingSeparators(path);
    const size_t dot = extensionDot(trimmed);
    return dot == std::string::npos ? std::string() : trimmed.substr(dot + 1);
}

std::string pathWithoutExtension(const std::string& path)
{
    const std::string trimmed = withoutTrailingSeparators(path);
    const size_t dot = extensionDot(trimmed);
    return dot == std::string::npos ? trimmed : trimmed.substr(0, dot);
}

std::string pathReplaceExtension(const std::string& path, const std::string& extension)
{
    return pathWithoutExtension(path) + "." + extension;
}

std::string pathWithoutFileName(const std::string& path)
{
    return path.substr(0, path.size() - pathFileName(path).size());
}

std::string pathReplaceName(const std::string& path, const std::string& name)
{
    return pathWithoutFileName(path) + name;
}

bool pathExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool pathRemove(const std::string& path)
{
    std::error_code error;
    return std::filesystem::remove_all(path, error) > 0 && !error;
}

bool pathIsFolder(const std::string& path)
{
    return !path.empty() && path.back() == '/';
}

std::string pathWithoutFolderSeparator(const std::string& path)
{
    return pathIsFolder(path) ? path.substr(0, path.size() - 1) : path;
}

std::string pathMakeWithFolderSeparator(const std::string& path)
{
    return pathIsFolder(path) ? path : path + "/";
}

bool pathRemoveFolder(const std::string& path)
{
    if (!pathIsFolder(path)) return false;
    FileManager::removeAllFilesInFolder(path);
    std::error_code error;
    return std::filesystem::remove(path, error);
}

bool isPlainFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}
