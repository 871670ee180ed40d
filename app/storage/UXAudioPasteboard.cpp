/*
 * Moves whole audio files across the general pasteboard by cutting their bytes into audio items
 * and joining such items again. Copying reads from a temporary duplicate rather than the source,
 * and pasting rebuilds a file from the items in pasteboard order, so that order must be the order
 * of the bytes.
 */
#include "app/storage/UXAudioPasteboard.h"

#include "app/storage/FileManager.h"
#include "app/storage/PathString.h"
#include "platform/base/FileUtilities.h"
#include "platform/services/Pasteboard.h"

#include <filesystem>

namespace
{
std::string temporaryCopyPath(const std::string& source)
{
    const std::string extension = pathFileExtension(source);
    return FileManager::appTemporaryPath() + "/temp" + (extension.empty() ? "" : "." + extension);
}
} // namespace

bool UXAudioPasteboard::copyAudioFile(const std::string& path) const
{
    const std::string copy = temporaryCopyPath(path);
    std::error_code error;
    // copy_file refuses an existing target, so an earlier copy must go first; removing a name that
    // does not exist sets no error.
    std::filesystem::remove(copy, error);
    if (error) return false;
    if (!std::filesystem::copy_file(path, copy, error) || error) return false;
    std::vector<uint8_t> bytes;
    if (!readFileToBytes(copy, bytes)) return false;
    std::vector<Platform::Pasteboard::Item> items;
    // A file of 12,000,000 bytes gives pieces of 5,242,880, 5,242,880 and 1,514,240; an empty file
    // gives no items.
    for (size_t at = 0; at < bytes.size(); at += pieceSize)
    {
        const size_t end = std::min(bytes.size(), at + pieceSize);
        items.push_back({{Platform::Pasteboard::audioType,
                          std::vector<uint8_t>(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(end))}});
    }
    Platform::Pasteboard::general().setItems(std::move(items));
    return true;
}

std::optional<std::string> UXAudioPasteboard::pasteAudioFile() const
{
    std::vector<uint8_t> joined;
    // Tells a pasteboard without audio from one whose audio items are empty, which still gives a
    // file.
    bool any = false;
    for (const auto& item : Platform::Pasteboard::general().items())
        if (const auto found = item.find(Platform::Pasteboard::audioType); found != item.end())
        {
            joined.insert(joined.end(), found->second.begin(), found->second.end());
            any = true;
        }
    if (!any) return std::nullopt;
    const std::string path = FileManager::appTemporaryPath() + "/temp-pasteboard";
    if (!writeBytesToFile(joined, path)) return std::nullopt;
    return path;
}

bool UXAudioPasteboard::hasItemsToPaste() const
{
    const auto& pasteboard = Platform::Pasteboard::general();
    return pasteboard.numberOfItems() > 0 && pasteboard.containsType(Platform::Pasteboard::audioType);
}
