/*
 * Keeps stereo audio in an unnamed temporary file, converting between separate channels and
 * interleaved floats through one buffer. Writing and reading share the descriptor's single file
 * position, so rewind has to come between the last write and the first read. The file's space is
 * freed when the destructor closes the descriptor.
 */
#include "cli/FloatSpool.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace cli
{

std::unique_ptr<FloatSpool> FloatSpool::create(const std::filesystem::path& folder, int maxFrames,
                                               std::string& error)
{
    std::string name = (folder / ".vantor-render-XXXXXX").string();
    // mkstemp replaces the X characters in place, so the name must be writable and holds the real
    // path for the unlink that follows.
    const int descriptor = ::mkstemp(name.data());
    if (descriptor < 0)
    {
        error = "cannot make a temporary file in " + folder.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    ::unlink(name.c_str());
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<FloatSpool>(new FloatSpool(descriptor, maxFrames));
}

FloatSpool::FloatSpool(int fd, int maxFrames) : descriptor(fd), interleaved(2 * size_t(maxFrames)) {}

FloatSpool::~FloatSpool()
{
    ::close(descriptor);
}

bool FloatSpool::write(const float* left, const float* right, int frames)
{
    const int most = int(interleaved.size() / 2);
    // Longer input goes out in buffer-sized pieces: with a maximum of 256, 600 frames become 256,
    // 256 and 88.
    for (int at = 0; at < frames; at += most)
    {
        const int count = std::min(most, frames - at);
        for (int i = 0; i < count; ++i)
        {
            interleaved[2 * size_t(i)] = left[at + i];
            interleaved[2 * size_t(i) + 1] = right[at + i];
        }
        const char* bytes = reinterpret_cast<const char*>(interleaved.data());
        for (size_t remaining = 2 * sizeof(float) * size_t(count); remaining > 0;)
        {
            const ssize_t n = ::write(descriptor, bytes, remaining);
            // A signal before any byte was written is no error, so the write is retried; a partial
            // write moves on by the bytes taken.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            bytes += n;
            remaining -= size_t(n);
        }
    }
    return true;
}

bool FloatSpool::rewind()
{
    return ::lseek(descriptor, 0, SEEK_SET) == 0;
}

int FloatSpool::read(float* left, float* right)
{
    char* bytes = reinterpret_cast<char*>(interleaved.data());
    const size_t wanted = interleaved.size() * sizeof(float);
    size_t got = 0;
    // One read may return less than asked, so it repeats until the buffer is full or the file
    // ends.
    while (got < wanted)
    {
        const ssize_t n = ::read(descriptor, bytes + got, wanted - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += size_t(n);
    }
    // A frame is 8 bytes; a remainder means the file ends inside a frame, which counts as a
    // failure.
    if (got % (2 * sizeof(float)) != 0) return -1;
    const int frames = int(got / (2 * sizeof(float)));
    for (int i = 0; i < frames; ++i)
    {
        left[i] = interleaved[2 * size_t(i)];
        right[i] = interleaved[2 * size_t(i) + 1];
    }
    return frames;
}

} // namespace cli
