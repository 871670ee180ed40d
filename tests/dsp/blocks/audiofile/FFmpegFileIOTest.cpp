/*
 * Checks that the audio file factory treats names as local files and stays off the network. Names
 * with a colon must be written and read back from the working directory, while URLs, and a
 * playlist hidden in a local file, must be refused. A listening socket on the loopback interface
 * acts as the witness: the test gives its address to the factory and then asks whether anyone
 * connected.
 */
#include "dsp/blocks/audiofile/AudioFileFactory.h"

#include "tests/dsp/blocks/audiofile/AudioFileTestSupport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>

using namespace LAFTest;

namespace
{
// A listening socket on the loopback interface that tells whether anything connected to it.
class Listener
{
public:
    Listener()
    {
        // Non-blocking, so that accept() returns at once when no client is waiting instead of
        // hanging the test.
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The zeroed address asks for port 0, which makes the system pick a free one, and
        // getsockname() tells which. If any step fails, port stays 0.
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 && ::listen(fd, 4) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            port = ntohs(address.sin_port);
    }
    ~Listener() { ::close(fd); }
    bool connected() const
    {
        // The system completes connections into the listen queue by itself, so asking after the
        // attempt is enough. Each call takes one connection off that queue.
        const int client = ::accept(fd, nullptr, nullptr);
        if (client < 0) return false;
        ::close(client);
        return true;
    }
    std::string url(const std::string& path) const
    {
        return "tcp://127.0.0.1:" + std::to_string(port) + path;
    }

    int fd = -1;
    int port = 0;
};

class FFmpegLocalFiles : public TempFolder
{
protected:
    void writeTone(const std::string& name)
    {
        std::string error;
        // The name goes to the factory without the folder, so the file lands in the current
        // directory.
        auto writer = LAF::createAudioFileWriter(name, 48000, 16, error);
        ASSERT_NE(writer, nullptr) << error;
        std::vector<float> l(4800), r(4800);
        fillTestSignal(l, r, 0, 48000.0);
        writer->prepare(4800);
        ASSERT_TRUE(writer->write({l.data(), r.data()}, 4800));
        ASSERT_TRUE(writer->close());
    }
};
} // namespace

TEST_F(FFmpegLocalFiles, RelativeNamesWithAColonAreLocalFiles)
{
    const auto previous = std::filesystem::current_path();
    // The names must stay relative: with a leading folder, "take:" would no longer stand where a
    // URL has its scheme.
    std::filesystem::current_path(dir);
    for (const char* name : {"take:1.m4a", "take:2.flac"})
    {
        SCOPED_TRACE(name);
        writeTone(name);
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / name));
        std::string error;
        auto reader = LAF::openAudioFileForReading(name, -1, error);
        ASSERT_NE(reader, nullptr) << error;
        // The length must match exactly, so frames added by encoder padding would fail the test
        // just as lost ones would.
        EXPECT_EQ(reader->length(), 4800);
    }
    std::filesystem::current_path(previous);
}

TEST_F(FFmpegLocalFiles, UrlsAndPlaylistsOpenNoConnection)
{
    Listener listener;
    // Without a working port, the checks for no connection would pass without proving anything.
    ASSERT_NE(listener.port, 0);
    // The file is named .m4a but contains an HLS playlist whose one segment points at the
    // listener. Code that goes by content rather than by name would try to fetch it.
    const std::string playlist =
        "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" + listener.url("/a.ts") + "\n#EXT-X-ENDLIST\n";
    writeBytes(path("list.m4a"), std::vector<uint8_t>(playlist.begin(), playlist.end()));
    std::string error;
    for (const std::string& name : {listener.url("/x.m4a"), listener.url("/x.flac"), path("list.m4a")})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(LAF::openAudioFileForReading(name, -1, error), nullptr);
        // A null reader is not enough, since the code could have connected first and failed
        // afterwards.
        EXPECT_FALSE(listener.connected());
    }
    EXPECT_EQ(LAF::createAudioFileWriter(listener.url("/x.m4a"), 48000, 16, error), nullptr);
    EXPECT_FALSE(listener.connected());
}
