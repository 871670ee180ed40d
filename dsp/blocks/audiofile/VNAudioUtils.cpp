/*
 * Turns audio files or raw float samples into WAV files at one process-wide sample rate. The rate
 * comes from a replaceable callback, which each conversion asks once at its start, so a change
 * midway cannot affect a file already being written. Blocks of a fixed size then pass through a
 * loop that stops at the first failure. The result is true only when that loop reached the end and
 * the output also finished or closed successfully.
 */
#include "dsp/blocks/audiofile/VNAudioUtils.h"

#include "dsp/blocks/audiofile/AudioBuffer.h"
#include "dsp/blocks/audiofile/AudioEAFReader.h"
#include "dsp/blocks/audiofile/AudioFileEncoder.h"
#include "dsp/blocks/audiofile/AudioWAVWriter.h"
#include "dsp/blocks/audiofile/SampleConversion.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
std::function<int()>& sessionRateSource()
{
    // Built on the first call, so a setter run from another file's static initialiser still finds
    // it ready.
    static std::function<int()> source;
    return source;
}

constexpr int copyFrames = 16384;
} // namespace

void VNAudioUtils::setSessionSampleRateSource(std::function<int()> source)
{
    sessionRateSource() = std::move(source);
}

int VNAudioUtils::sessionSampleRate()
{
    // An empty function, whether the initial one or one passed to the setter, selects 44100.
    return sessionRateSource() ? sessionRateSource()() : 44100;
}

bool VNAudioUtils::convertToWav(const std::string& source, const std::string& destination)
{
    const int rate = sessionSampleRate();
    LAF::AudioEAFReader reader;
    reader.setSampleRate(rate);
    reader.prepare(copyFrames);
    if (!reader.open(source)) return false;
    auto encoder = LAF::createAudioFileEncoder(destination, {LAF::AudioFileType::wave, rate, 1, 16});
    if (encoder == nullptr) return false;
    LAF::AudioBuffer buffer;
    buffer.prepare(copyFrames);
    std::vector<int> mono(copyFrames);
    const int* channels[1] = {mono.data()};
    bool ok = true;
    for (int64_t at = 0; ok && at < reader.length(); at += copyFrames)
    {
        const int n = int(std::min<int64_t>(copyFrames, reader.length() - at));
        ok = reader.read({buffer.left, buffer.right}, at, n);
        // Averaging keeps two full-scale channels in range: 1 and 1 give 1, 0.5 and 0.25 give
        // 0.375.
        for (int i = 0; i < n; ++i)
            mono[size_t(i)] = LAF::floatToInt32(0.5f * (buffer.left[i] + buffer.right[i]));
        // After a failed read the mix above still runs, but the short circuit keeps it out of the
        // file.
        ok = ok && encoder->write(channels, n);
    }
    return ok && encoder->finish();
}

bool VNAudioUtils::convertToStereoWav(const std::string& source, const std::string& destination,
                                      LAF::StereoBlockFilter* voiceCancel)
{
    const int rate = sessionSampleRate();
    // Five seconds, 220500 frames at 44100. Filter, buffer, reader and writer are all prepared for
    // this size, which n never exceeds.
    const int block = 5 * rate;
    LAF::AudioEAFReader reader;
    reader.setSampleRate(rate);
    LAF::AudioWAVWriter writer;
    writer.setSampleRate(rate);
    if (voiceCancel != nullptr) voiceCancel->prepare(rate, block);
    if (!reader.open(source)) return false;
    if (!writer.open(destination))
    {
        reader.close();
        return false;
    }
    LAF::AudioBuffer buffer;
    buffer.prepare(block);
    reader.prepare(block);
    writer.prepare(block);
    bool ok = true;
    for (int64_t at = 0; ok && at < reader.length(); at += block)
    {
        const int n = int(std::min<int64_t>(block, reader.length() - at));
        ok = reader.read({buffer.left, buffer.right}, at, n);
        if (ok && voiceCancel != nullptr) voiceCancel->process(buffer.left, buffer.right, n);
        ok = ok && writer.write({buffer.left, buffer.right}, n);
    }
    reader.close();
    return ok && writer.close();
}

bool VNAudioUtils::convertRawToWav(const std::string& source, const std::string& destination, int64_t length)
{
    // The deleter closes the input on every return path and is not run for a null pointer.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(source.c_str(), "rb"), std::fclose);
    // Nothing is written unless the source holds every sample.
    if (in == nullptr || length < 0 || std::fseek(in.get(), 0, SEEK_END) != 0 ||
        std::ftell(in.get()) < length * int64_t(sizeof(float)) || std::fseek(in.get(), 0, SEEK_SET) != 0)
        return false;
    LAF::AudioWAVWriter writer;
    writer.setSampleRate(sessionSampleRate());
    // Holds the largest chunk needed: a length of 40000 is read as 16384, 16384 and 7232 samples,
    // and 0 skips the loop.
    std::vector<float> samples(size_t(std::min<int64_t>(length, copyFrames)));
    writer.prepare(int(samples.size()));
    if (!writer.open(destination)) return false;
    bool ok = true;
    for (int64_t at = 0; ok && at < length; at += copyFrames)
    {
        const auto n = size_t(std::min<int64_t>(copyFrames, length - at));
        ok = std::fread(samples.data(), sizeof(float), n, in.get()) == n &&
             writer.write({samples.data(), samples.data()}, int(n));
    }
    return ok && writer.close();
}
