#pragma once

#include "daw/DawIdentifiers.h"
#include "daw/Engine.h"
#include "daw/NewProject.h"
#include "daw/NodeKinds.h"
#include "daw/Project.h"
#include "daw/ThreadedBouncer.h"
#include "daw/Transport.h"
#include "daw/studio/DrumIdentifiers.h"
#include "daw/studio/StudioNodesFactory.h"
#include "dsp/blocks/audiofile/SampleConversion.h"
#include "tests/daw/DawTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

// A new project "Song" on an engine of its own, with the user's folders and the drum library the build
// writes; audio clips of 16-bit-exact files and drum clips are added as a test needs them.
class ExportTest : public DawTest
{
protected:
    static constexpr double rate = 44100.0;
    static constexpr int liveBlock = 512;

    StudioNodesFactory factory{nullptr};
    QN::DAW::Engine engine;
    std::unique_ptr<QN::DAW::Project> project;

    void SetUp() override
    {
        DawTest::SetUp();
        setenv("VANTOR_HOME", folder.getChildFile("home").getFullPathName().toRawUTF8(), 1);
        setenv("VANTOR_RESOURCES", VANTOR_RESOURCE_FOLDER, 1);
        engine.setup();
        engine.setNodesFactory(&factory);
        engine.prepare(liveBlock, 8, 2, rate);
        project = std::make_unique<QN::DAW::Project>(folder.getChildFile("Song/Song.daw"), ".daw");
        QN::DAW::buildNewProject(*project);
        engine.setProject(project.get());
    }
    void TearDown() override
    {
        engine.setProject(nullptr);
        engine.clearNodes();
        project.reset();
        unsetenv("VANTOR_RESOURCES");
        unsetenv("VANTOR_HOME");
        DawTest::TearDown();
    }

    // What a render from 0 to `end` writes: the whole blocks of `block` frames that fit the range and the
    // renderer's tail.
    static int64_t renderedFrames(int64_t end, int block)
    {
        const auto total = int64_t(std::fma(QN::DAW::ThreadedBouncer::tailSeconds, rate, double(end)));
        return total - total % block;
    }

    juce::File documents() const { return folder.getChildFile("home/data/Documents"); }

    // The first item of the channel type after `skip` others in the project's "Core" group.
    QN::DAW::ProjectItem trackItem(int channelType, int skip = 0)
    {
        namespace IDs = QN::DAW::IDs;
        const auto core = project->getMainGroup().findItemByName(IDs::coreName);
        for (int i = 0; i < core.getNumChildren(); ++i)
            if (int(core.getChild(i).getPropertyOr(IDs::channelType, 0)) == channelType && skip-- == 0)
                return core.getChild(i);
        return {};
    }

    // Sample i of audio track n's clips: a tone at the track's own pitch, exact in 16 bits.
    static float clipSample(int n, int i)
    {
        return std::round(8000.0f * std::sin(0.01f * float((n + 1) * i))) / 32768.0f;
    }

    // A clip on audio track n of `length` samples from `start`, its file in the project's "Audio" folder.
    void addAudioClip(int n, int64_t start, int length)
    {
        namespace IDs = QN::DAW::IDs;
        juce::AudioBuffer<float> audio(1, length);
        for (int i = 0; i < length; ++i)
            audio.setSample(0, i, clipSample(n, i));
        const auto folder = project->getAudioFolder();
        ASSERT_TRUE(folder.createDirectory());
        const auto file = folder.getNonexistentChildFile("Clip" + juce::String(n), ".wav");
        ASSERT_TRUE(writeWavFile(file, audio, rate, 16));
        auto clip = QN::DAW::createProjectItem(project.get(), IDs::AUDIOCLIP, "Clip");
        ASSERT_TRUE(QN::DAW::setupAudioClipFromFile(clip, file, start));
        clip.setProperty(IDs::clipId, project->getNextClipId(), false);
        auto track = trackItem(QN::DAW::NodeKind::audioTrack, n);
        track.setProperty(IDs::fxButton, 0, false); // the clips themselves, not a freeze
        track.addChild(clip, -1, false);
    }

    void removeAllClips()
    {
        for (const int kind : {QN::DAW::NodeKind::audioTrack, QN::DAW::NodeKind::drumsTrack})
            for (int n = 0; trackItem(kind, n).isValid(); ++n)
            {
                auto tree = trackItem(kind, n).getValueTree();
                tree.removeAllChildren(nullptr);
            }
    }

    // A drum clip of the build's library, at 120 bpm.
    void addDrumClip(float startBeat, float endBeat)
    {
        namespace IDs = QN::DAW::IDs;
        QN::DAW::ProjectItem clip(project.get(), juce::ValueTree(IDs::MIDICLIP));
        clip.setProperty(IDs::clipId, project->getNextClipId(), false);
        clip.setProperty(IDs::playStartBeat, startBeat, false);
        clip.setProperty(IDs::playEndBeat, endBeat, false);
        clip.setProperty(DrumIDs::drumSampleName, "Rock_1Groove1_2MainA", false);
        auto drums = trackItem(QN::DAW::NodeKind::drumsTrack);
        drums.addChild(clip, -1, false);
    }

    // The project played live through the engine's graph from its start in blocks of `block` frames, as
    // the node of the id hears it (its copy of channels 0 and 1): `frames` of them.
    juce::AudioBuffer<float> renderGraph(int nodeId, int block, int64_t frames)
    {
        engine.prepare(block, 8, 2, rate);
        auto* transport = engine.getTransport();
        transport->setPosition(0);
        transport->play();
        juce::AudioBuffer<float> heard(2, int(frames)), io(8, block);
        for (int64_t at = 0; at < frames; at += block)
        {
            io.clear();
            engine.processBlock(io.getArrayOfReadPointers(), 8, io.getArrayOfWritePointers(), 2, block);
            const auto* tap = engine.getNodeById(nodeId)->getTapBuffer();
            const int n = int(std::min<int64_t>(block, frames - at));
            for (int c = 0; c < 2; ++c)
                heard.copyFrom(c, int(at), *tap, c, 0, n);
        }
        transport->stop();
        engine.prepare(liveBlock, 8, 2, rate);
        return heard;
    }

    struct Wav
    {
        juce::AudioBuffer<float> audio;
        double rate = 0.0;
        int bits = 0;
    };
    static Wav readWav(const juce::File& file)
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader(
            wav.createReaderFor(new juce::FileInputStream(file), true));
        Wav read;
        if (reader == nullptr) return read;
        read.audio.setSize(int(reader->numChannels), int(reader->lengthInSamples));
        reader->read(&read.audio, 0, int(reader->lengthInSamples), 0, true, true);
        read.rate = reader->sampleRate;
        read.bits = int(reader->bitsPerSample);
        return read;
    }

    // A sample as the 16-bit WAV writer stores it and read back.
    static float as16Bit(float x) { return float(LAF::floatToInt16(x)) / 32768.0f; }

    // The largest difference between the file and the reference as a 16-bit file holds it, over the file's
    // length.
    static float differenceFrom16Bit(const juce::AudioBuffer<float>& file,
                                     const juce::AudioBuffer<float>& reference)
    {
        float largest = 0.0f;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < file.getNumSamples(); ++i)
                largest =
                    std::max(largest, std::fabs(file.getSample(c, i) - as16Bit(reference.getSample(c, i))));
        return largest;
    }
};

// What an export job reported: the files of the renders that ended, and the cancellations.
struct ExportReports
{
    juce::StringArray ended;
    int aborted = 0;
    bool elsewhere = false; // a report came off the message thread

    void end(const juce::String& path)
    {
        ended.add(path);
        elsewhere = elsewhere || !juce::MessageManager::getInstance()->isThisTheMessageThread();
    }
    bool heard() const { return !ended.isEmpty() || aborted > 0; }
};

// An export job of the engine, reporting to `Reports`.
template <typename Job, typename Reports> class ExportJobTest : public ExportTest
{
protected:
    Reports reports;
    std::unique_ptr<Job> job;

    void SetUp() override
    {
        ExportTest::SetUp();
        job = std::make_unique<Job>(engine);
        job->setListener(&reports);
    }
    void TearDown() override
    {
        job.reset();
        ExportTest::TearDown();
    }
};
