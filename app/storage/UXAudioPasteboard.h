#pragma once

#include <optional>
#include <string>

// Exchanges audio files with other programs through the general pasteboard: a file is put on it as
// items of 5 MiB pieces of its bytes under the audio type, in file order.
class UXAudioPasteboard
{
public:
    static constexpr size_t pieceSize = 5242880;

    // Copies the file to "temp.<extension>" in the temporary folder, then replaces the pasteboard's
    // items with its pieces; false when any step fails.
    bool copyAudioFile(const std::string& path) const;
    // Joins the pieces of every audio item into "temp-pasteboard" in the temporary folder and gives its
    // path; none when the pasteboard holds no audio or the file cannot be written.
    std::optional<std::string> pasteAudioFile() const;
    bool hasItemsToPaste() const;
};
