#pragma once

#include "dsp/blocks/audiofile/MediaExportSession.h"

#include <functional>
#include <memory>
#include <string>

// Copies songs from the import folder the user names into the app's files. An MP3 song goes through a
// QuickTime movie whose "mdat" payload becomes the MP3 file again.
class AVAssetUtils
{
public:
    enum class FileType
    {
        none,
        m4v,
        m4a,
        wave,
        aifc,
        quickTimeMovie
    };

    // Asks every running export to stop; cleared when an export starts.
    static void pleaseAbortAsyncs();
    static bool abortRequested();
    // By extension, without regard to case: m4v, m4a, wav, aif, mp3/mov; anything else is none.
    static FileType avFileTypeForExtension(const std::string& extension);
    // Starts a passthrough export of the song at `songPath` to `destination` and returns its session; null
    // (after completion(4)) when the song cannot be exported. Completion runs on the session's thread.
    static std::shared_ptr<MediaExportSession>
    exportLibraryURL(const std::string& songPath, const std::string& destination,
                     std::function<void(int64_t status)> completion);
    // Writes the payload of the movie's top-level "mdat" box to `mp3Path`. False when there is none, the
    // boxes are malformed, a copy fails or the abort flag is set (`mp3Path` is then left as it was).
    static bool extractMediaData(const std::string& movie, const std::string& mp3Path);
};
