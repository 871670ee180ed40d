/*
 * Writes a known stereo signal through the file writers, opens the result again and compares
 * length, rate and samples with the signal worked out afresh, so no reference recordings are
 * needed. The fixture's writeSignal() and readAll() carry the plain round trips. Files the writers
 * would not produce are made as bytes instead: good files cut short, AIFF from aiffFile(), bare
 * MP3 frames and WAV chunks. Where a test chooses a reader's rate it does so before open(),
 * because length and positions count frames at that rate.
 */
#include "dsp/blocks/audiofile/AudioEAFReader.h"
#include "dsp/blocks/audiofile/AudioEAFWriter.h"
#include "dsp/blocks/audiofile/AudioFileEncoder.h"
#include "dsp/blocks/audiofile/AudioFileFactory.h"
#include "dsp/blocks/audiofile/AudioWAVReader.h"

#include "tests/dsp/blocks/audiofile/AudioFileTestSupport.h"
#include "tests/dsp/blocks/audiofile/Mp3TestFile.h"

#include <filesystem>
#include <limits>

using namespace LAFTest;

namespace
{
constexpr int block = 4096;

class AudioFileRoundTrip : public TempFolder
{
protected:
    // Writes `frames` of the test signal at `rate` through the writer the extension selects.
    void writeSignal(const std::string& name, int rate, int64_t frames, int bits = 16)
    {
        std::string error;
        auto writer = LAF::createAudioFileWriter(path(name), rate, bits, error);
        // A failed ASSERT leaves only this helper: the null writer is not used, but the calling
        // test goes on with its next line.
        ASSERT_NE(writer, nullptr) << error;
        writer->prepare(block);
        std::vector<float> l(block), r(block);
        for (int64_t at = 0; at < frames; at += block)
        {
            const int n = int(std::min<int64_t>(block, frames - at));
            // The last block is cut to what remains: 30000 frames are seven blocks of 4096 and one
            // of 1328.
            l.resize(size_t(n));
            r.resize(size_t(n));
            // The signal depends on the absolute position, so blocks join without a seam and a
            // test can rebuild all of it with one call starting at 0.
            fillTestSignal(l, r, at, rate);
            ASSERT_TRUE(writer->write({l.data(), r.data()}, n));
        }
        EXPECT_EQ(writer->framesWritten(), frames);
        EXPECT_TRUE(writer->close());
    }

    // Reads the whole file in blocks.
    void readAll(LAF::AudioEAFReader& reader, std::vector<float>& l, std::vector<float>& r)
    {
        // The sizes come from length(), so the reader must already be open.
        l.assign(size_t(reader.length()), 0.0f);
        r.assign(size_t(reader.length()), 0.0f);
        reader.prepare(block);
        for (int64_t at = 0; at < reader.length(); at += block)
        {
            const int n = int(std::min<int64_t>(block, reader.length() - at));
            ASSERT_TRUE(reader.read({l.data() + at, r.data() + at}, at, n));
        }
    }
};
} // namespace

TEST_F(AudioFileRoundTrip, EveryFormatKeepsLengthAndContent)
{
    const struct
    {
        const char* name;
        int bits;
        // The lossless limits follow the sample width: 16-bit rounding lies about 98 dB below a
        // full-scale sine, so 80 leaves room for a quieter signal. The lossy codecs are held to
        // 30.
        double minSnrDb;
        // What formatKind() must report: 1 for the WAV and AIFF files here, 3 for FLAC, Ogg and
        // M4A.
        int kind;
        size_t settle; // frames a lossy codec takes to reach its quality
    } cases[] = {{"a.wav", 16, 80.0, 1, 0},   {"b.wav", 24, 120.0, 1, 0},   {"c.aiff", 16, 80.0, 1, 0},
                 {"d.flac", 24, 120.0, 3, 0}, {"e.ogg", 16, 30.0, 3, 2048}, {"f.m4a", 16, 30.0, 3, 2048}};
    const int rate = 48000;
    const int64_t frames = 30000;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        writeSignal(c.name, rate, frames, c.bits);
        LAF::AudioEAFReader reader;
        reader.setSampleRate(LAF::AudioEAFReader::fileRate);
        ASSERT_TRUE(reader.open(path(c.name)));
        EXPECT_EQ(reader.sampleRate(), rate);
        EXPECT_EQ(reader.fileSampleRate(), rate);
        EXPECT_EQ(reader.formatKind(), c.kind);
        EXPECT_EQ(reader.length(), frames);
        std::vector<float> l, r, el(static_cast<size_t>(frames)), er(static_cast<size_t>(frames));
        readAll(reader, l, r);
        fillTestSignal(el, er, 0, rate);
        EXPECT_GT(snrDb(el, l, c.settle), c.minSnrDb);
        EXPECT_GT(snrDb(er, r, c.settle), c.minSnrDb);
    }
}

// The source lasts exactly one second, so at each requested rate the length must equal the rate
// itself: 48000 frames become 44100, 96000 or 22050.
TEST_F(AudioFileRoundTrip, ConvertsTheWholeFileToTheRequestedRate)
{
    writeSignal("in.wav", 48000, 48000);
    for (int rate : {44100, 96000, 22050})
    {
        SCOPED_TRACE(rate);
        LAF::AudioEAFReader reader;
        reader.setSampleRate(rate);
        ASSERT_TRUE(reader.open(path("in.wav")));
        EXPECT_EQ(reader.sampleRate(), rate);
        EXPECT_EQ(reader.fileSampleRate(), 48000);
        EXPECT_EQ(reader.length(), rate);
        std::vector<float> l, r, el(static_cast<size_t>(rate)), er(static_cast<size_t>(rate));
        readAll(reader, l, r);
        fillTestSignal(el, er, 0, rate);
        // The converter's filter rolls off the very end; the rest matches the signal at the new rate.
        el.resize(size_t(rate) - 64);
        EXPECT_GT(snrDb(el, l), 60.0);
        // The right channel is compared down to the last frame, roll-off included, hence the
        // looser limit of 40 dB.
        EXPECT_GT(snrDb(er, r, 0), 40.0);
    }
}

TEST_F(AudioFileRoundTrip, M4aKeepsItsLengthAtRatesThatDoNotDivideASecond)
{
    for (int rate : {44100, 22050, 11025})
    {
        SCOPED_TRACE(rate);
        // 30001 frames are no whole number of 1024-frame AAC packets: 30 packets hold 30720, so
        // the exact length survives only if the trimming is stored in the file and applied on
        // reading.
        writeSignal("in.m4a", rate, 30001);
        std::string error;
        auto reader = LAF::openAudioFileForReading(path("in.m4a"), -1, error);
        ASSERT_NE(reader, nullptr) << error;
        EXPECT_EQ(reader->length(), 30001);
    }
}

// Seeking must give the same samples as reading straight through, both with rate conversion (the
// FLAC, 48000 to 44100) and without it (the M4A, already at 44100).
TEST_F(AudioFileRoundTrip, ReadAtAnyPositionMatchesSequentialRead)
{
    writeSignal("in.flac", 48000, 20000);
    writeSignal("in.m4a", 44100, 20000);
    for (const auto& [name, rate] : {std::pair{"in.flac", 44100}, std::pair{"in.m4a", 44100}})
    {
        SCOPED_TRACE(name);
        LAF::AudioEAFReader reader;
        reader.setSampleRate(rate);
        ASSERT_TRUE(reader.open(path(name)));
        std::vector<float> l, r;
        readAll(reader, l, r);
        std::vector<float> sl(300), sr(300);
        // The positions go back twice and then forward again. Converted, the FLAC holds 20000 *
        // 44100 / 48000 = 18375 frames, so 12345 + 300 still lies inside it.
        for (int64_t at : {12345, 777, 0, 5000})
        {
            ASSERT_TRUE(reader.read({sl.data(), sr.data()}, at, 300));
            for (int i = 0; i < 300; ++i)
                ASSERT_NEAR(sl[size_t(i)], l[size_t(at + i)], 1e-4) << at + i;
        }
    }
}

// Of 100 frames asked for at 950 in a 1000-frame file, indices 0 to 49 come from the file and 50
// to 99 must be zero, while read() still reports success.
TEST_F(AudioFileRoundTrip, ReadPastTheEndGivesSilence)
{
    writeSignal("in.wav", 44100, 1000);
    LAF::AudioEAFReader reader;
    reader.prepare(100);
    ASSERT_TRUE(reader.open(path("in.wav")));
    // The buffers start at 9, so a zero shows that read() cleared the tail and did not just leave
    // it alone.
    std::vector<float> l(100, 9.0f), r(100, 9.0f);
    EXPECT_TRUE(reader.read({l.data(), r.data()}, 950, 100));
    EXPECT_NE(l[49], 0.0f);
    EXPECT_EQ(l[50], 0.0f);
    EXPECT_EQ(r[99], 0.0f);
}

// Half a file may end in three ways: open() refuses it, a read fails, or the reader states a
// shorter length. What must not happen is a full length with every read succeeding.
TEST_F(AudioFileRoundTrip, TruncatedFilesFailCleanly)
{
    writeSignal("in.wav", 44100, 20000);
    writeSignal("in.m4a", 44100, 20000);
    for (const char* name : {"in.wav", "in.m4a"})
    {
        SCOPED_TRACE(name);
        auto bytes = readBytes(path(name));
        bytes.resize(bytes.size() / 2);
        const std::string cut = path(std::string("cut-") + name);
        writeBytes(cut, bytes);
        LAF::AudioEAFReader reader;
        reader.prepare(block);
        if (!reader.open(cut)) continue;
        std::vector<float> l(block), r(block);
        bool ok = true;
        for (int64_t at = 0; ok && at < 20000; at += block)
            ok = reader.read({l.data(), r.data()}, at, int(std::min<int64_t>(block, 20000 - at)));
        EXPECT_TRUE(!ok || reader.length() < 20000);
    }
}

TEST_F(AudioFileRoundTrip, CutFilesFailTheReadThatReachesTheCut)
{
    // Three seconds of a tone, cut at several points: a format with a stated length keeps it and fails the
    // read at the cut; Ogg, which states none, reads as what its whole pages hold or is refused when they
    // hold nothing.
    const int64_t frames = 3 * 44100;
    for (const char* name : {"in.aiff", "in.flac", "in.ogg"})
    {
        writeSignal(name, 44100, frames);
        const auto bytes = readBytes(path(name));
        for (double keep : {0.1, 0.5, 0.9})
        {
            SCOPED_TRACE(testing::Message() << name << " cut to " << keep);
            const std::string cut = path(std::string("cut-") + name);
            writeBytes(cut, std::vector<uint8_t>(
                                bytes.begin(), bytes.begin() + std::ptrdiff_t(keep * double(bytes.size()))));
            LAF::AudioEAFReader reader;
            reader.setSampleRate(LAF::AudioEAFReader::fileRate);
            reader.prepare(block);
            const bool ogg = std::string(name) == "in.ogg";
            if (!reader.open(cut))
            {
                EXPECT_TRUE(ogg) << "a file with a stated length opens however much of it is missing";
                continue;
            }
            // Compares two truths: AIFF and FLAC must still state all 132300 frames, while Ogg
            // must state some other length.
            EXPECT_EQ(reader.length() == frames, !ogg);
            std::vector<float> l(block), r(block);
            bool ok = true;
            for (int64_t at = 0; ok && at < reader.length(); at += block)
                ok = reader.read({l.data(), r.data()}, at,
                                 int(std::min<int64_t>(block, reader.length() - at)));
            EXPECT_FALSE(ok);
        }
    }
}

// The extension picks the writer. A name without one is refused like an unknown one, and case does
// not matter, as x.AIFF shows for both writing and opening.
TEST_F(AudioFileRoundTrip, WriterFactoryRefusesUnknownExtensions)
{
    std::string error;
    EXPECT_EQ(LAF::createAudioFileWriter(path("out.mp3"), 44100, 16, error), nullptr);
    EXPECT_NE(error.find("unknown audio file extension"), std::string::npos);
    EXPECT_EQ(LAF::createAudioFileWriter(path("out"), 44100, 16, error), nullptr);
    EXPECT_EQ(LAF::openAudioFileForReading(path("missing.wav"), -1, error), nullptr);
    writeSignal("x.AIFF", 44100, 100);
    EXPECT_NE(LAF::openAudioFileForReading(path("x.AIFF"), -1, error), nullptr);
}

// This writer stays at 44100 Hz even when setSampleRate() asks for 48000: the file read back
// states 44100 and holds exactly the 4410 frames written.
TEST_F(AudioFileRoundTrip, PlatformWriterServesWavAndM4aAt44100)
{
    LAF::AudioEAFWriter writer;
    writer.setSampleRate(48000);
    EXPECT_FALSE(writer.open(path("out.aif")));
    ASSERT_TRUE(writer.open(path("out.M4A")));
    std::vector<float> l(4410), r(4410);
    fillTestSignal(l, r, 0, 44100.0);
    writer.prepare(4410);
    EXPECT_TRUE(writer.write({l.data(), r.data()}, 4410));
    EXPECT_TRUE(writer.close());
    const auto bytes = readBytes(path("out.M4A"));
    ASSERT_GT(bytes.size(), 12u);
    // An MP4 file opens with a box whose first four bytes are its size, so the type stands at
    // bytes 4 to 7.
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 8), "ftyp");

    LAF::AudioEAFReader reader;
    ASSERT_TRUE(reader.open(path("out.M4A")));
    EXPECT_EQ(reader.fileSampleRate(), 44100);
    EXPECT_EQ(reader.length(), 4410);
}

TEST_F(AudioFileRoundTrip, FailedEncodedWriteIsReported)
{
    std::string error;
    // The link gives the device, where every write fails for lack of space, a name with an
    // extension the factory knows.
    std::filesystem::create_symlink("/dev/full", path("full.wav"));
    auto writer = LAF::createAudioFileWriter(path("full.wav"), 44100, 16, error);
    ASSERT_NE(writer, nullptr);
    std::vector<float> l(block, 0.3f), r(block, -0.3f);
    writer->prepare(block);
    bool ok = true;
    for (int i = 0; i < 64 && ok; ++i)
        ok = writer->write({l.data(), r.data()}, block);
    // Buffering can hide the error for a while, so it counts whether a write() or the final
    // close() reports it. After a failed write() the && skips close().
    EXPECT_FALSE(ok && writer->close());
}

namespace
{
// Appends the low `bytes` bytes of v, highest first: putBig(b, 18, 4) gives 0, 0, 0, 18.
void putBig(std::vector<uint8_t>& b, uint32_t v, int bytes)
{
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        b.push_back(uint8_t(v >> shift));
}

// An AIFF (or, with a coding, AIFF-C) file at 44100 Hz holding one frame, with `extra` chunks before the
// sound data.
std::vector<uint8_t> aiffFile(int channels, int bits, const char* coding, const std::vector<uint8_t>& frame,
                              const std::vector<uint8_t>& extra = {})
{
    // The body is built first because the FORM header in front of it states its size.
    std::vector<uint8_t> body;
    putTag(body, coding != nullptr ? "AIFC" : "AIFF");
    putTag(body, "COMM");
    // The chunk holds 2 + 4 + 2 + 10 = 18 bytes, and the four letters of a coding make it 22.
    putBig(body, coding != nullptr ? 22 : 18, 4);
    putBig(body, uint32_t(channels), 2);
    putBig(body, 1, 4);
    putBig(body, uint32_t(bits), 2);
    // AIFF stores the sample rate as an 80-bit extended float, hence ten bytes.
    const uint8_t rate44100[10] = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
    body.insert(body.end(), rate44100, rate44100 + 10);
    if (coding != nullptr) putTag(body, coding);
    body.insert(body.end(), extra.begin(), extra.end());
    putTag(body, "SSND");
    // The size counts the two 4-byte fields below as well as the samples.
    putBig(body, uint32_t(frame.size() + 8), 4);
    putBig(body, 0, 4); // offset
    putBig(body, 0, 4); // block size
    body.insert(body.end(), frame.begin(), frame.end());
    std::vector<uint8_t> b;
    putTag(b, "FORM");
    putBig(b, uint32_t(body.size()), 4);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}
} // namespace

TEST_F(AudioFileRoundTrip, AiffCodingsAreDecodedAsWhatTheyAre)
{
    // A comment chunk claiming 65535 notes in a few bytes is skipped like any other chunk.
    std::vector<uint8_t> comments;
    putTag(comments, "COMT");
    // The stated size of 2 covers the count alone, so a reader that believed the count would run
    // on into the sound data.
    putBig(comments, 2, 4);
    putBig(comments, 0xFFFF, 2);
    // Integers are expected over full scale: 0x40 in 8 bits is 64 / 128 = 0.5, and 0xC0 is signed,
    // so -64 / 128 = -0.5. With sowt the low byte comes first, so 0x00, 0x40 is 0x4000, again 0.5.
    // Floats arrive unscaled, -2 included, and a single channel must arrive on both sides.
    const struct
    {
        int channels, bits;
        const char* coding;
        std::vector<uint8_t> frame, extra;
        float left, right;
    } cases[] = {
        {1, 8, nullptr, {0x40}, {}, 0.5f, 0.5f},
        {2, 8, nullptr, {0xC0, 0x00}, {}, -0.5f, 0.0f},
        {2, 16, nullptr, {0x40, 0x00, 0xC0, 0x00}, comments, 0.5f, -0.5f},
        {2, 24, "NONE", {0x7F, 0xFF, 0xFF, 0x80, 0x00, 0x00}, {}, 8388607.0f / 8388608.0f, -1.0f},
        {2, 16, "sowt", {0x00, 0x40, 0x00, 0xC0}, {}, 0.5f, -0.5f},
        {2, 32, "fl32", {0x3E, 0x80, 0, 0, 0xC0, 0, 0, 0}, {}, 0.25f, -2.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits, "
                                        << (c.coding != nullptr ? c.coding : "AIFF"));
        writeBytes(path("in.aiff"), aiffFile(c.channels, c.bits, c.coding, c.frame, c.extra));
        LAF::AudioEAFReader reader;
        reader.setSampleRate(LAF::AudioEAFReader::fileRate);
        reader.prepare(1);
        ASSERT_TRUE(reader.open(path("in.aiff")));
        EXPECT_EQ(reader.sampleRate(), 44100);
        ASSERT_EQ(reader.length(), 1);
        float l = 9.0f, r = 9.0f;
        ASSERT_TRUE(reader.read({&l, &r}, 0, 1));
        EXPECT_FLOAT_EQ(l, c.left);
        EXPECT_FLOAT_EQ(r, c.right);
    }
    // A compressed coding must be refused by open() and not read as plain samples, although the
    // header says 16 bits.
    writeBytes(path("adpcm.aiff"), aiffFile(2, 16, "ima4", {0, 0, 0, 0}));
    LAF::AudioEAFReader reader;
    EXPECT_FALSE(reader.open(path("adpcm.aiff")));
}

TEST_F(AudioFileRoundTrip, Mp3WithoutAFrameCountReadsAsLongAsItDecodes)
{
    // Silent MPEG-1 layer III frames at 128 kbit/s, 44100 Hz, with no header stating their count: a length
    // guessed from the bit rate would not match what decodes.
    std::vector<uint8_t> mp3;
    for (int f = 0; f < 40; ++f)
    {
        const uint8_t header[4] = {0xFF, 0xFB, 0x90, 0xC0};
        mp3.insert(mp3.end(), header, header + 4);
        mp3.resize(mp3.size() + 413, 0);
    }
    // The last frame loses 100 bytes, so the file also ends in the middle of one.
    mp3.resize(mp3.size() - 100);
    writeBytes(path("silence.mp3"), mp3);
    LAF::AudioEAFReader reader;
    reader.setSampleRate(LAF::AudioEAFReader::fileRate);
    reader.prepare(block);
    ASSERT_TRUE(reader.open(path("silence.mp3")));
    EXPECT_EQ(reader.formatKind(), 4);
    EXPECT_EQ(reader.sampleRate(), 44100);
    // Each frame decodes to 1152 samples, so more than 43776 of the 46080 must be stated. The loop
    // below then checks that every stated frame can be read.
    EXPECT_GT(reader.length(), 38 * 1152);
    std::vector<float> l(block), r(block);
    for (int64_t at = 0; at < reader.length(); at += block)
        ASSERT_TRUE(
            reader.read({l.data(), r.data()}, at, int(std::min<int64_t>(block, reader.length() - at))))
            << at;
}

TEST_F(AudioFileRoundTrip, Mp3sWithAnInfoFrameReadWholeAtTheLengthEncoded)
{
    // The info frame counts the encoder's delay and padding, which decoding drops: a length taken from it
    // ran past the end of what decodes, and the file read as damaged.
    const int rate = 44100;
    // One and a half seconds are 66150 samples, about 57.4 frames of 1152, so the encoder has to
    // pad the end.
    std::vector<float> tone(size_t(rate) * 3 / 2);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * float(std::sin(2.0 * M_PI * 440.0 * double(i) / rate));
    for (const Mp3Rate mode : {Mp3Rate::constant, Mp3Rate::variable})
    {
        const std::string name = mode == Mp3Rate::constant ? "cbr.mp3" : "vbr.mp3";
        ASSERT_TRUE(writeMp3(path(name), tone, rate, mode)) << name;
        LAF::AudioEAFReader reader;
        reader.setSampleRate(LAF::AudioEAFReader::fileRate);
        reader.prepare(block);
        ASSERT_TRUE(reader.open(path(name))) << name;
        EXPECT_EQ(reader.length(), int64_t(tone.size())) << name;
        std::vector<float> l(block), r(block);
        double sum = 0.0;
        for (int64_t at = 0; at < reader.length(); at += block)
        {
            const int n = int(std::min<int64_t>(block, reader.length() - at));
            ASSERT_TRUE(reader.read({l.data(), r.data()}, at, n)) << name << " at " << at;
            for (int i = 0; i < n; ++i)
                sum += double(l[size_t(i)]) * l[size_t(i)];
        }
        // The tone's level, as the encoder keeps it within a fraction of a decibel.
        const double rms = std::sqrt(sum / double(reader.length()));
        // A sine of amplitude 0.5 has an RMS level of 0.5 / sqrt(2) = 0.354. If half of the tone
        // read as silence, the result would be 3 dB too low.
        EXPECT_NEAR(20.0 * std::log10(rms / (0.5 / std::sqrt(2.0))), 0.0, 0.5) << name;
    }
}

TEST_F(AudioFileRoundTrip, AnMp3ThatSwitchesBetweenStereoAndMonoReadsThrough)
{
    // MP3s joined: silent stereo frames, then mono ones, then stereo again. The converter has to follow the
    // switches (it read planes that were not there).
    std::vector<uint8_t> mp3;
    // 0x00 marks stereo and 0xC0 mono. Both kinds of frame take 417 bytes, since the size follows
    // from bit rate and sample rate and not from the channels.
    for (const uint8_t mode : {0x00, 0xC0, 0x00})
        for (int f = 0; f < 12; ++f)
        {
            const uint8_t header[4] = {0xFF, 0xFB, 0x90, mode};
            mp3.insert(mp3.end(), header, header + 4);
            mp3.resize(mp3.size() + 413, 0);
        }
    writeBytes(path("joined.mp3"), mp3);
    LAF::AudioEAFReader reader;
    reader.setSampleRate(LAF::AudioEAFReader::fileRate);
    reader.prepare(block);
    ASSERT_TRUE(reader.open(path("joined.mp3")));
    // The 36 frames hold 36 * 1152 = 41472 samples; asking for more than 30 frames leaves room for
    // what decoding drops at the ends or the switches.
    EXPECT_GT(reader.length(), 30 * 1152);
    std::vector<float> l(block), r(block);
    for (int64_t at = 0; at < reader.length(); at += block)
    {
        ASSERT_TRUE(
            reader.read({l.data(), r.data()}, at, int(std::min<int64_t>(block, reader.length() - at))))
            << at;
        EXPECT_EQ(*std::max_element(l.begin(), l.end()), 0.0f) << at;
    }
}

TEST_F(AudioFileRoundTrip, HostileHeadersAreRefusedOrReadQuickly)
{
    // An AIFF header claiming 12545 channels: the format reader would spin on frames wider than its buffer.
    const std::vector<uint8_t> aiff = {
        'F', 'O', 'R',  'M', 0,   0,   0, 46,   'A', 'I',  'F',  'F', 'C',  'O',  'M', 'M', 0, 0,
        0,   18,  0x31, 0x1, 0,   0,   0, 0x40, 0,   0x18, 0x40, 0xe, 0xbb, 0x80, 0,   0,   0, 0,
        0,   0,   'S',  'S', 'N', 'D', 0, 0,    0,   8,    0,    0,   0,    0,    0,   0,   0, 0};
    writeBytes(path("wide.aiff"), aiff);
    LAF::AudioEAFReader reader;
    EXPECT_FALSE(reader.open(path("wide.aiff")));
    // Zero bits per sample: a frame of no bytes.
    auto empty = aiff;
    // Bytes 20 and 21 are the channel count, 26 and 27 the sample size. Setting the channels to 1
    // makes sure that the file is refused for its zero size and not for its width.
    empty[20] = 0;
    empty[21] = 1;
    empty[26] = 0;
    empty[27] = 0;
    writeBytes(path("empty.aiff"), empty);
    EXPECT_FALSE(reader.open(path("empty.aiff")));

    // A cue chunk claiming four billion cue points is skipped like any other chunk.
    std::vector<uint8_t> cue = {0xFF, 0xFF, 0xFF, 0xFF};
    const auto wav =
        riff({fmtChunk(1, 2, 44100, 16), chunk("cue ", cue, 4), chunk("data", {0, 0x40, 0, 0xC0}, 4)});
    writeBytes(path("cue.wav"), wav);
    // The same reader has refused two files by now, so this also checks that a failed open() does
    // not spoil the next one.
    ASSERT_TRUE(reader.open(path("cue.wav")));
    EXPECT_EQ(reader.length(), 1);
}

TEST_F(AudioFileRoundTrip, FloatWavKeepsSamplesBeyondFullScale)
{
    std::string error;
    auto writer = LAF::createAudioFileWriter(path("float.wav"), 48000, 32, error);
    ASSERT_NE(writer, nullptr) << error;
    std::vector<float> l = {1.5f, -0.25f, 0.1f}, r = {-2.0f, 0.75f, 1e-6f};
    writer->prepare(3);
    ASSERT_TRUE(writer->write({l.data(), r.data()}, 3));
    ASSERT_TRUE(writer->close());
    LAF::AudioEAFReader reader;
    reader.setSampleRate(LAF::AudioEAFReader::fileRate);
    reader.prepare(3);
    ASSERT_TRUE(reader.open(path("float.wav")));
    std::vector<float> rl(3), rr(3);
    ASSERT_TRUE(reader.read({rl.data(), rr.data()}, 0, 3));
    // Float samples are stored without scaling or clipping, so the comparison is exact, for 1.5
    // and -2 beyond full scale as for 1e-6, far below a 16-bit step.
    EXPECT_EQ(rl, l);
    EXPECT_EQ(rr, r);
}

TEST_F(AudioFileRoundTrip, NonFiniteSamplesReadAsZeroAndAreCounted)
{
    // Float WAVs (stereo and mono) with NaN and ±infinity among ordinary samples, read as they are and
    // converted to another rate, where one NaN would spread through the converter's filter and the largest
    // finite floats overflow in it. A mono sample delivered on both sides counts once.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    std::vector<float> left(2000, 0.25f), right(2000, -0.25f);
    left[100] = nan;
    right[100] = inf;
    left[1500] = -inf;
    std::fill(left.begin() + 700, left.begin() + 720, std::numeric_limits<float>::max());
    std::vector<float> mono = left;
    mono[1600] = inf;
    for (const int channels : {2, 1})
    {
        const std::string name = channels == 2 ? "stereo.wav" : "mono.wav";
        // The encoder is used directly because the test needs one channel as well as two, and the
        // writer factory has no parameter for that.
        auto encoder =
            LAF::createAudioFileEncoder(path(name), {LAF::AudioFileType::wave, 48000, channels, 32});
        ASSERT_NE(encoder, nullptr);
        const float* planar[2] = {channels == 2 ? left.data() : mono.data(), right.data()};
        ASSERT_TRUE(encoder->writeFloat(planar, 2000));
        ASSERT_TRUE(encoder->finish());

        LAF::AudioWAVReader wav;
        LAF::AudioEAFReader atFileRate, converted;
        atFileRate.setSampleRate(LAF::AudioEAFReader::fileRate);
        converted.setSampleRate(44100);
        for (LAF::AudioFileReader* reader :
             std::initializer_list<LAF::AudioFileReader*>{&wav, &atFileRate, &converted})
        {
            SCOPED_TRACE(name + (reader == &wav         ? ", WAV reader"
                                 : reader == &converted ? ", converted"
                                                        : ""));
            reader->prepare(2000);
            ASSERT_TRUE(reader->open(path(name)));
            std::vector<float> l(2000), r(2000);
            // 2000 frames at the file's rate and about 2000 * 44100 / 48000 = 1837 converted, so
            // either fits the buffers.
            const int n = int(reader->length());
            ASSERT_TRUE(reader->read({l.data(), r.data()}, 0, n));
            const auto nonFinite = [n](const std::vector<float>& x)
            { return std::count_if(x.begin(), x.begin() + n, [](float v) { return !std::isfinite(v); }); };
            EXPECT_EQ(nonFinite(l) + nonFinite(r), 0);
            if (reader == &converted)
            {
                // Samples that overflow in the converter are replaced too, so the count exceeds
                // the 3 stored in the file. The positions checked below hold only at the file's
                // rate.
                EXPECT_GT(reader->nonFiniteSamplesReplaced(), 3);
                continue;
            }
            // Stereo has left 100 and 1500 and right 100; mono has 100, 1500 and 1600.
            EXPECT_EQ(reader->nonFiniteSamplesReplaced(), 3);
            EXPECT_EQ(l[100], 0.0f);
            EXPECT_EQ(l[1500], 0.0f);
            EXPECT_EQ(l[101], 0.25f);
            // Index 710 lies in the run of largest finite floats, which must be kept: only NaN and
            // infinity are replaced.
            EXPECT_EQ(l[710], std::numeric_limits<float>::max());
        }
    }
}

// Samples beyond full scale must clip and not wrap: 1.5 * 32768 = 49152 wrapped to 16 bits would
// come back as -16384, that is -0.5.
TEST_F(AudioFileRoundTrip, IntegerFormatsSaturateBeyondFullScale)
{
    std::vector<float> left = {1.5f, 1e9f, 0.5f}, right = {-1.5f, -1e9f, -0.5f};
    for (const char* name : {"s.wav", "s.aiff", "s.flac"})
        for (int bits : {16, 24})
        {
            SCOPED_TRACE(testing::Message() << name << ", " << bits << " bits");
            std::string error;
            auto writer = LAF::createAudioFileWriter(path(name), 44100, bits, error);
            ASSERT_NE(writer, nullptr) << error;
            writer->prepare(3);
            ASSERT_TRUE(writer->write({left.data(), right.data()}, 3));
            ASSERT_TRUE(writer->close());
            auto reader = LAF::openAudioFileForReading(path(name), -1, error);
            ASSERT_NE(reader, nullptr) << error;
            std::vector<float> l(3), r(3);
            reader->prepare(3);
            ASSERT_TRUE(reader->read({l.data(), r.data()}, 0, 3));
            // The largest 16-bit value reads as 32767 / 32768 = 0.99997, just above the limit. The
            // third sample, checked after the loop, is in range and must pass unclipped.
            for (int i = 0; i < 2; ++i)
            {
                EXPECT_GT(l[size_t(i)], 0.9999f) << i;
                EXPECT_LT(r[size_t(i)], -0.9999f) << i;
            }
            EXPECT_NEAR(l[2], 0.5f, 1e-4f);
            EXPECT_NEAR(r[2], -0.5f, 1e-4f);
        }
}
