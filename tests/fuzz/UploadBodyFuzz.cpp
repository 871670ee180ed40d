// libFuzzer target: any bytes as the body of a POST to the song transfer, handed over in pieces whose size
// the first byte sets. Whatever the body, afterwards the web root holds nothing but the songs folder, and
// that at most one file, under a plain visible audio file name; nothing is written anywhere else.
#include "app/storage/transfer/MyHTTPConnection.h"
#include "app/storage/transfer/UploadFileName.h"
#include "platform/base/MainQueue.h"
#include "tests/fuzz/FuzzScratch.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

const fs::path& fuzzFolder()
{
    static const FuzzScratch folder("vantor-fuzz-upload");
    static const bool made = []
    {
        fs::create_directories(folder.path / "webroot" / "songs");
        fs::create_directories(folder.path / "resources");
        return true;
    }();
    static_cast<void>(made);
    return folder.path;
}

void check(bool condition)
{
    if (!condition) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const fs::path webroot = fuzzFolder() / "webroot";
    const size_t piece = size_t(data[0]) * 7 + 1;
    const auto* body = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;
    {
        MyHTTPConnection connection(webroot.string(), {"123456", (fuzzFolder() / "resources").string(), {}});
        connection.beginRequest({"POST", "/", "/", {}});
        connection.beginBody(length);
        for (size_t at = 0; at < length; at += piece)
            if (!connection.takeBodyChunk(body + at, std::min(piece, length - at))) break;
        (void)connection.httpResponseForMethod("POST", "/");
    }
    Platform::MainQueue::main().drain();
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(webroot))
    {
        const fs::path relative = entry.path().lexically_relative(webroot);
        if (relative == "songs") continue;
        const std::string name = entry.path().filename().string();
        check(relative.parent_path() == "songs" && entry.is_regular_file());
        check(plainFileName(name) == name && hasAudioExtension(name));
        ++files;
    }
    check(files <= 1);
    for (const auto& entry : fs::directory_iterator(webroot / "songs"))
        fs::remove(entry.path());
    return 0;
}
