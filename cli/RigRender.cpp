#include "cli/RigRender.h"

#include "dsp/blocks/convolution/ResourcePack.h"
#include "dsp/engine/ModelFactories.h"
#include "dsp/engine/RigOwnParts.h"
#include "dsp/engine/io/OfflineAudioIO.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace cli
{

std::optional<MonoAudio> readWavFirstChannel(const std::string& path, std::string& error)
{
    const juce::File file(juce::File::getCurrentWorkingDirectory().getChildFile(path));
    if (!file.existsAsFile())
    {
        error = "cannot read '" + path + "': no such file";
        return std::nullopt;
    }
    auto stream = file.createInputStream();
    if (!stream)
    {
        error = "cannot read '" + path + "': the file cannot be opened";
        return std::nullopt;
    }
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(wav.createReaderFor(stream.release(), true));
    if (!reader || reader->numChannels < 1 || reader->sampleRate <= 0.0 || !std::isfinite(reader->sampleRate))
    {
        error = "cannot read '" + path + "': not a WAV audio file";
        return std::nullopt;
    }
    constexpr juce::int64 maxFrames = juce::int64(1) << 31;
    if (reader->lengthInSamples > maxFrames)
    {
        error = "cannot read '" + path + "': the file is too long";
        return std::nullopt;
    }
    MonoAudio audio;
    audio.sampleRate = reader->sampleRate;
    const int frames = int(reader->lengthInSamples);
    juce::AudioBuffer<float> buffer(int(reader->numChannels), std::max(frames, 1));
    buffer.clear();
    if (frames > 0 && !reader->read(&buffer, 0, frames, 0, true, true))
    {
        error = "cannot read '" + path + "': the audio data is damaged";
        return std::nullopt;
    }
    audio.samples.assign(buffer.getReadPointer(0), buffer.getReadPointer(0) + frames);
    return audio;
}

bool writeStereoWav(const std::string& path, const StereoAudio& audio, double sampleRate, std::string& error)
{
    const juce::File file(juce::File::getCurrentWorkingDirectory().getChildFile(path));
    if (file.exists() && !file.deleteFile())
    {
        error = "cannot write '" + path + "': the existing file cannot be replaced";
        return false;
    }
    auto stream = file.createOutputStream();
    if (!stream)
    {
        error = "cannot write '" + path + "': the file cannot be created";
        return false;
    }
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(stream.get(), sampleRate, 2, 32, {}, 0));
    if (!writer)
    {
        error = "cannot write '" + path + "': no WAV writer for this format";
        return false;
    }
    stream.release(); // the writer owns it now
    const float* channels[2] = {audio.left.data(), audio.right.data()};
    if (!writer->writeFromFloatArrays(channels, 2, int(audio.left.size())))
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
    if (const char* chosen = std::getenv("VANTOR_RESOURCE_PACK"))
        QN::VNK::Pak::registerPackFile(chosen);
#ifdef VANTOR_PACK_FILE
    QN::VNK::Pak::registerPackFile(VANTOR_PACK_FILE);
#endif
}

std::unique_ptr<DspBridge> makeOfflineRig(double sampleRate, int blockSize)
{
    registerResourcePack();
    RigParts::Set parts;
    RigParts::addRigOwnParts(parts);
    auto rig = std::make_unique<DspBridge>(
        std::make_unique<OfflineAudioIO>(int(std::lround(sampleRate)), blockSize), std::move(parts));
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
