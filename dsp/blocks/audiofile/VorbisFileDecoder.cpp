/*
 * Decodes Ogg Vorbis to interleaved stereo floats through libvorbisfile, which reaches the file by
 * the stdio callbacks below. Opening first walks the pages by hand to learn whether the file was
 * cut short, then rewinds and hands the stream to the library. After that, seek and read share the
 * position `next`, and a failure stays recorded even if a later seek succeeds.
 */
#include "dsp/blocks/audiofile/VorbisFileDecoder.h"

#include "dsp/blocks/audiofile/SampleRateLimits.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/types.h>

namespace LAF
{
namespace
{
size_t readFile(void* dest, size_t size, size_t count, void* file)
{
    return std::fread(dest, size, count, static_cast<std::FILE*>(file));
}
int seekFile(void* file, ogg_int64_t offset, int whence)
{
    return ::fseeko(static_cast<std::FILE*>(file), off_t(offset), whence);
}
int closeFile(void* file)
{
    return std::fclose(static_cast<std::FILE*>(file));
}
long tellFile(void* file)
{
    return long(::ftello(static_cast<std::FILE*>(file)));
}

// True when the file is a whole sequence of Ogg pages and the last one closes its stream.
bool endsWithClosedStream(std::FILE* file)
{
    if (::fseeko(file, 0, SEEK_END) != 0) return false;
    const off_t size = ::ftello(file);
    off_t pos = 0;
    bool closed = false;
    while (pos < size)
    {
        uint8_t header[27];
        uint8_t lacing[255];
        if (::fseeko(file, pos, SEEK_SET) != 0 ||
            std::fread(header, 1, sizeof header, file) != sizeof header ||
            std::memcmp(header, "OggS", 4) != 0 || std::fread(lacing, 1, header[26], file) != header[26])
            return false;
        off_t body = 0;
        for (int i = 0; i < header[26]; ++i)
            body += lacing[i];
        // A page is 27 header bytes, its lacing table and the body the table adds up to: two
        // entries of 255 and 10 give 27 + 2 + 265 = 294. Each step is at least 27 bytes, so the
        // walk ends.
        pos += off_t(sizeof header) + header[26] + body;
        // Bit 0x04 marks the last page of a stream; each page overwrites the flag, so only the
        // final page decides.
        closed = (header[5] & 0x04) != 0;
    }
    // Bodies are skipped unread, so a page cut inside its body shows only as a position past the
    // end.
    return pos == size && closed;
}
} // namespace

std::unique_ptr<VorbisFileDecoder> VorbisFileDecoder::open(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return nullptr;
    std::unique_ptr<VorbisFileDecoder> d(new VorbisFileDecoder);
    d->cut = !endsWithClosedStream(file);
    const ov_callbacks callbacks = {readFile, seekFile, closeFile, tellFile};
    // On failure the file stays ours to close.
    if (std::fseek(file, 0, SEEK_SET) != 0 || ov_open_callbacks(file, &d->vorbis, nullptr, 0, callbacks) != 0)
    {
        std::fclose(file);
        return nullptr;
    }
    // From here the destructor's ov_clear closes the file through closeFile, also on the rejection
    // below.
    d->opened = true;
    const vorbis_info* info = ov_info(&d->vorbis, -1);
    d->frames = ov_pcm_total(&d->vorbis, -1);
    // A complete file may hold zero frames; a cut one may not.
    if (info == nullptr || info->channels < 1 || !isPlausibleSampleRate(double(info->rate)) ||
        d->frames < 0 || (d->cut && d->frames == 0))
        return nullptr;
    d->rate = double(info->rate);
    d->mono = info->channels == 1;
    return d;
}

VorbisFileDecoder::~VorbisFileDecoder()
{
    if (opened) ov_clear(&vorbis);
}

bool VorbisFileDecoder::seek(int64_t frame)
{
    frame = std::clamp<int64_t>(frame, 0, frames);
    if (frame == next) return true;
    next = frame;
    return ov_pcm_seek(&vorbis, next) == 0;
}

int VorbisFileDecoder::read(float* interleaved, int count)
{
    int done = 0;
    while (done < count && next < frames)
    {
        float** planar = nullptr;
        int link = 0;
        // The library may return fewer frames than asked for, hence the loop.
        const long got =
            ov_read_float(&vorbis, &planar, int(std::min<int64_t>(count - done, frames - next)), &link);
        // 0 is the end before the stated length, a negative count a gap or damaged data.
        if (got <= 0)
        {
            failed = true;
            break;
        }
        // Chained streams can differ in channel count, so it is looked up for each chunk. Mono is
        // copied to both sides, and channels past the second are dropped.
        const vorbis_info* info = ov_info(&vorbis, link);
        const int right = info != nullptr && info->channels > 1 ? 1 : 0;
        for (long i = 0; i < got; ++i)
        {
            interleaved[2 * (done + i)] = planar[0][i];
            interleaved[2 * (done + i) + 1] = planar[right][i];
        }
        done += int(got);
        next += got;
    }
    // A cut file still delivers its last frames, but the read that reaches them also reports the
    // early end.
    failed = failed || (cut && next >= frames);
    return done;
}

} // namespace LAF
