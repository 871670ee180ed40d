#include "cli/RigRender.h"

#include "cli/RigComposition.h"
#include "dsp/blocks/audiofile/AudioFileFactory.h"
#include "dsp/blocks/convolution/ResourcePack.h"
#include "dsp/engine/io/OfflineAudioIO.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace cli
{

std::optional<MonoAudio> readFirstChannel(const std::string& path, std::string& error)
{
    if (!std::filesystem::is_regular_file(path))
    {
        error = "cannot read '" + path + "': no such file";
        return std::nullopt;
    }
    std::string reason;
    auto reader = LAF::openAudioFileForReading(path, -1, reason);
    if (!reader)
    {
        error = "cannot read '" + path + "': " + (reason.empty() ? "not an audio file" : reason);
        return std::nullopt;
    }
    constexpr int64_t maxFrames = int64_t(1) << 31;
    const int64_t frames = reader->length();
    if (frames < 0 || frames > maxFrames || reader->sampleRate() <= 0)
    {
        error = "cannot read '" + path + "': the file is too long or has no sample rate";
        return std::nullopt;
    }
    // The reader delivers stereo; a mono file comes as two equal channels.
    constexpr int chunk = 8192;
    reader->prepare(chunk);
    MonoAudio audio;
    audio.sampleRate = reader->sampleRate();
    audio.samples.resize(size_t(frames));
    std::vector<float> right(chunk);
    for (int64_t pos = 0; pos < frames; pos += chunk)
    {
        const int n = int(std::min<int64_t>(chunk, frames - pos));
        if (!reader->read({audio.samples.data() + pos, right.data()}, pos, n))
        {
            error = "cannot read '" + path + "': the audio data is damaged";
            return std::nullopt;
        }
    }
    return audio;
}

bool writeStereo(const std::string& path, const StereoAudio& audio, double sampleRate, std::string& error)
{
    std::string reason;
    // WAV keeps the float samples; the other formats get their deepest integer depth.
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const int bits = extension == ".wav" ? 32 : 24;
    auto writer = LAF::createAudioFileWriter(path, int(std::lround(sampleRate)), bits, reason);
    if (!writer)
    {
        error = "cannot write '" + path + "': " + reason;
        return false;
    }
    constexpr int chunk = 8192;
    writer->prepare(chunk);
    std::vector<float> left(chunk), right(chunk);
    const size_t frames = audio.left.size();
    bool written = true;
    for (size_t pos = 0; pos < frames && written; pos += chunk)
    {
        const int n = int(std::min<size_t>(chunk, frames - pos));
        std::copy_n(audio.left.data() + pos, n, left.data());
        std::copy_n(audio.right.data() + pos, n, right.data());
        written = writer->write({left.data(), right.data()}, n);
    }
    if (!writer->close() || !written)
    {
        error = "cannot write '" + path + "': writing failed";
        return false;
    }
    return true;
}

bool sameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

void registerResourcePack()
{
    if (const char* chosen = std::getenv("VANTOR_RESOURCE_PACK")) QN::VNK::Pak::registerPackFile(chosen);
#ifdef VANTOR_PACK_FILE
    QN::VNK::Pak::registerPackFile(VANTOR_PACK_FILE);
#endif
}

std::unique_ptr<DspBridge> makeOfflineRig(double sampleRate, int blockSize)
{
    registerResourcePack();
    auto rig = composeRig(std::make_unique<OfflineAudioIO>(int(std::lround(sampleRate)), blockSize));
    rig->endStartupMute();
    return rig;
}

std::string describeRig(const DspBridge& rig)
{
    std::string text;
    for (int s = 0; s < RigSection::count; ++s)
    {
        text += "  " + std::string(RigSection::name(s)) + ": ";
        const Models::ModelBase* model = rig.modelInSection(s);
        if (!model)
            text += "empty";
        else
        {
            const char* kind = s == RigSection::amp ? "amp" : s == RigSection::cab ? "cabinet" : "effect";
            text +=
                std::string(model->name()) + " (" + kind + " " + std::to_string(model->modelIndex()) + ")";
            if (model->isBypassed()) text += ", bypassed";
        }
        text += "\n";
    }
    return text;
}

RenderResult renderThrough(DspBridge& rig, const std::vector<float>& input, double sampleRate, int blockSize)
{
    RenderResult result;
    const size_t total = input.size();
    result.audio.left.assign(total, 0.0f);
    result.audio.right.assign(total, 0.0f);
    std::vector<float> in(static_cast<size_t>(blockSize));
    const auto begin = std::chrono::steady_clock::now();
    for (size_t pos = 0; pos < total; pos += size_t(blockSize))
    {
        const int frames = int(std::min(total - pos, size_t(blockSize)));
        std::copy_n(input.data() + pos, frames, in.data());
        float* inputs[1] = {in.data()};
        float* outputs[2] = {result.audio.left.data() + pos, result.audio.right.data() + pos};
        rig.process(inputs, outputs, 1, 2, frames, nullptr);
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const double duration = double(total) / sampleRate;
    result.realTimeFactor = result.seconds > 0.0 ? duration / result.seconds : 0.0;
    return result;
}

} // namespace cli
