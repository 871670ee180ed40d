/*
 * Walks the chunks of a WAV file to its data chunk, compares the size claimed there with the bytes
 * that follow, and rewrites two header fields when they disagree. The reading stream is closed
 * before the file is opened for writing.
 */
#include "daw/studio/WavDataTrim.h"

namespace
{
constexpr juce::int64 riffHeaderBytes = 12;
constexpr juce::int64 chunkHeaderBytes = 8;

bool writeSizeAt(juce::FileOutputStream& out, juce::int64 position, juce::int64 size)
{
    // The cast through uint32 keeps the low 32 bits, so sizes from 2 to 4 GB are stored as the
    // unsigned values WAV uses.
    return out.setPosition(position) && out.writeInt(int(juce::uint32(size)));
}
} // namespace

juce::int64 trimWavToWrittenData(const juce::File& file, int bytesPerFrame)
{
    juce::int64 dataChunk = -1, claimed = 0;
    {
        juce::FileInputStream in(file);
        char riff[4] = {}, wave[4] = {};
        if (!in.openedOk() || in.read(riff, 4) != 4 || !in.setPosition(8) || in.read(wave, 4) != 4 ||
            std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(wave, "WAVE", 4) != 0)
            return -1;
        for (juce::int64 at = riffHeaderBytes; at + chunkHeaderBytes <= in.getTotalLength();)
        {
            char id[4] = {};
            in.setPosition(at);
            in.read(id, 4);
            // Read as unsigned, since a size above 2 GB would otherwise turn negative and send the
            // walk backwards.
            const auto size = juce::int64(juce::uint32(in.readInt()));
            if (std::memcmp(id, "data", 4) == 0)
            {
                dataChunk = at;
                claimed = size;
                break;
            }
            // Chunks are padded to even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
            at += chunkHeaderBytes + size + (size & 1);
        }
    }
    if (dataChunk < 0 || bytesPerFrame < 1) return -1;
    const juce::int64 start = dataChunk + chunkHeaderBytes;
    const juce::int64 present = juce::jmax<juce::int64>(0, file.getSize() - start);
    // With 1000 bytes claimed, 603 present and 4 bytes per frame, 600 are held.
    const juce::int64 held = juce::jmin(claimed, present) / bytesPerFrame * bytesPerFrame;
    if (held == claimed) return held;
    {
        juce::FileOutputStream out(file);
        // The RIFF size leaves out the file's first 8 bytes: audio starting at 44 with 600 bytes
        // held gives 636.
        if (!out.openedOk() || !writeSizeAt(out, 4, start + held - 8) ||
            !writeSizeAt(out, dataChunk + 4, held))
            return -1;
        out.flush();
        if (out.getStatus().failed()) return -1;
    }
    return held;
}
