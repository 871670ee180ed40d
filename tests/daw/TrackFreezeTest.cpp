// Freezing audio tracks: a track's clips rendered through the live rig into its freeze file, played back in
// place of the rig; one track, or every edited frozen track with its own preset.
#include "daw/DawIdentifiers.h"
#include "daw/Engine.h"
#include "daw/NewProject.h"
#include "daw/NodeKinds.h"
#include "daw/Project.h"
#include "daw/Transport.h"
#include "daw/audio/OpenAudioFile.h"
#include "daw/freeze/MultiTrackFreezeManager.h"
#include "daw/freeze/SingleTrackFreezeManager.h"
#include "daw/studio/AudioTrackNode.h"
#include "daw/studio/StudioNodesFactory.h"
#include "dsp/engine/DspBridgeExportWrapper.h"
#include "dsp/engine/DspBridgeProcessWrapper.h"
#include "tests/daw/DawTestSupport.h"
#include "tests/dsp/engine/RealTimeGuard.h"
#include "tests/dsp/engine/RigTestSupport.h"

#include <array>
#include <cmath>

using namespace QN::DAW;

namespace
{
// Sample rate shared by the project, its files and the rigs. The value of tail is written out for
// this rate, so a change here needs a new one there.
constexpr double rate = 44100.0;
constexpr int liveBlock = 256;
// Taken from the bouncer itself, so the file length that a test expects follows its block size.
constexpr int freezeBlock = ThreadedBouncer::singleNodeBlockSize;
constexpr int tail = 220500; // five seconds at the rate

// A stateful amplifier: a feedback echo, y[n] = x[n] + 0.5 y[n - 37], at a gain of 0.8. Its output depends on
// earlier blocks and rings on after its input ends, so a render cut, shifted or restarted anywhere shows.
class EchoModel final : public Models::ModelBase
{
public:
    std::string_view name() const override { return "Echo"; }
    // Registers the parameter under the id that bypassParameterId() returns. process() never reads
    // its value.
    void create() override { addSwitchParameter(bypassId, "Bypass", 0.0f); }
    void destroyKernel() override {}
    void prepare() override {}
    void releaseResources() override {}
    void reset() override
    {
        // The delay line and its index are cleared together, so a reset echo starts like a newly
        // built one, with 37 zeros behind its first sample.
        line.fill(0.0f);
        at = 0;
    }
    void setSampleRate(float) override {}
    void setMaxBlockSize(int) override {}
    void process(Models::ChannelPair input, Models::ChannelPair output, int frames) override
    {
        for (int i = 0; i < frames; ++i)
        {
            // The slot is read before it is overwritten, so it still holds the output of 37
            // samples ago. An input of a single 1 gives y = 1 at sample 0, 0.5 at sample 37 and
            // 0.25 at sample 74.
            const float y = input.left[i] + 0.5f * line[at];
            line[at] = y;
            // The index carries over to the next call, so the same input split into blocks of 64
            // or of 256 gives the same samples.
            at = (at + 1) % line.size();
            // Only the left channel is written; the tests compare left outputs and channel 0 of
            // the files. The gain comes after the value is stored for feedback, so it applies once
            // and does not build up from echo to echo.
            output.left[i] = 0.8f * y;
        }
    }
    int bypassParameterId() const override { return bypassId; }

private:
    static constexpr int bypassId = 1;
    // 37 divides neither 64 nor 256, so successive blocks of these sizes start at different slots
    // of the line.
    std::array<float, 37> line{};
    size_t at = 0;
};

// A rig with the echo as its amplifier and the fake effects (stomp index i scales by i + 2).
struct EchoRig
{
    EchoRig()
    {
        auto factories = RigTest::fakeFactories();
        // Only the amplifier among the fakes is replaced. The index is ignored, so any amplifier
        // asked for is an echo.
        factories.amp = [](int) -> std::unique_ptr<Models::ModelBase> { return std::make_unique<EchoModel>(); };
        bridge = std::make_unique<DspBridge>(std::make_unique<OfflineAudioIO>(int(rate), liveBlock), RigParts::Set{},
                                             std::move(factories));
        // The delegate is in place before the model is selected, so that it is there for calls the
        // selection may bring.
        bridge->setDelegate(&delegate);
        bridge->endStartupMute();
        bridge->selectAmpModel(0, false, false, true);
    }

    // Declared before the bridge, which holds a pointer to it: members are destroyed in reverse
    // order, so the bridge goes first.
    RigTest::RecordingDelegate delegate;
    std::unique_ptr<DspBridge> bridge;
};

// The input through a fresh rig of the same preset, as the offline render plays a file: the whole callback in
// blocks of 64. The left output.
std::vector<float> offlineRender(std::vector<float> input, int stomp = -1)
{
    // A new rig for each call, so the echo starts from an empty line and no earlier sound leaks
    // into the reference. A stomp of -1 leaves the amplifier without a selected effect.
    EchoRig reference;
    if (stomp >= 0) reference.bridge->selectModelInSection(stomp, 0, false, true);
    std::vector<float> left(input.size()), right(input.size());
    for (size_t at = 0; at < input.size(); at += 64)
    {
        // The last block may be shorter: 100 samples are played as 64 and 36.
        const int frames = int(std::min<size_t>(64, input.size() - at));
        float* inputs[] = {input.data() + at};
        float* outputs[] = {left.data() + at, right.data() + at};
        reference.bridge->process(inputs, outputs, 1, 2, frames, nullptr);
    }
    return left;
}

// A decaying tone on the 16-bit grid, so that a file of it reads back exactly.
std::vector<float> toneOf(int length, float frequency)
{
    // The frequency is in radians per sample, so 0.03 is about 211 Hz at 44100. The peak is at
    // most 1600 of 32768 steps, about 0.049, and falls to 1/e of that after 20000 samples.
    std::vector<float> tone(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        tone[size_t(i)] = float(std::lround(1600.0 * std::sin(frequency * i) * std::exp(-i / 20000.0))) / 32768.0f;
    return tone;
}

// Gives one channel of a whole file, or an empty vector if the file does not open. The channel
// must exist in the file.
std::vector<float> readChannel(const juce::File& file, int channel)
{
    const auto reader = Audio::openAudioFile(file);
    if (reader == nullptr) return {};
    juce::AudioBuffer<float> audio(int(reader->numChannels), int(reader->lengthInSamples));
    reader->read(&audio, 0, audio.getNumSamples(), 0, true, true);
    return {audio.getReadPointer(channel), audio.getReadPointer(channel) + audio.getNumSamples()};
}

// Counts the ends rather than setting a flag, so that a test which freezes twice can wait for the
// second one.
struct FreezeEnd final : SingleTrackFreezeManagerListener
{
    void singleTrackFreezeEnded() override { ++ended; }
    int ended = 0;
};

// A project on an engine whose audio tracks play through the echo rig. The live and the export
// wrapper share one bridge, so a freeze renders with the very rig that the live path uses. The rig
// is declared first because both wrappers refer to its bridge and must not outlive it.
class TrackFreezeTest : public DawTest
{
protected:
    EchoRig rig;
    DspBridgeProcessWrapper liveRig{*rig.bridge};
    DspBridgeExportWrapper exportRig{*rig.bridge};
    StudioNodesFactory factory{&liveRig};
    Engine engine;
    Project project{folder.getChildFile("Song.daw"), ".daw"};
    std::vector<float> silence = std::vector<float>(liveBlock, 0.0f);

    void SetUp() override
    {
        DawTest::SetUp();
        // The factory is given before the project is set, so that the engine has it when it needs
        // nodes for the tracks. track() looks items up through those nodes and works only after
        // setProject().
        engine.setup();
        engine.setNodesFactory(&factory);
        // The 8 inputs, 2 outputs and block size here are those that liveBlockOf() passes to
        // processBlock().
        engine.prepare(liveBlock, 8, 2, rate);
        buildNewProject(project);
        engine.setProject(&project);
        // The real-time track leaves the rig to the tracks under test.
        track(0).setProperty(IDs::recButton, 0, false);
        track(0).setProperty(IDs::fxButton, 0, false);
        // Clips and freeze files are written into this folder, so it must exist before the first
        // addClip().
        ASSERT_TRUE(project.getAudioFolder().createDirectory());
    }

    AudioTrackNode& node(int n) const
    {
        // The n-th audio track node of the graph. The index and the cast go unchecked, so n must
        // be the number of an existing audio track.
        return *dynamic_cast<AudioTrackNode*>(
            engine.getNodeById(engine.getNodeIdsWithChannelType(NodeKind::audioTrack)[n]));
    }
    ProjectItem track(int n) const { return node(n).getItem(); }
    Transport& transport() const { return *engine.getTransport(); }
    // The freeze file's name is built from the track number alone, so a new freeze of a track
    // writes to the same path as its last one.
    juce::File freezeFile(int n) const { return project.getAudioFolder().getChildFile("Track" + juce::String(n) + "Freeze.wav"); }

    void addClip(int n, const juce::String& name, const std::vector<float>& samples, int64_t start)
    {
        // Writes the samples as a mono 16-bit file and adds a clip that plays it from `start`, in
        // project samples. The assertions return from this helper only, not from the test that
        // calls it.
        juce::AudioBuffer<float> audio(1, int(samples.size()));
        audio.copyFrom(0, 0, samples.data(), audio.getNumSamples());
        const auto file = project.getAudioFolder().getChildFile(name);
        ASSERT_TRUE(writeWavFile(file, audio, rate, 16));
        auto clip = createProjectItem(&project, IDs::AUDIOCLIP, "Clip");
        ASSERT_TRUE(setupAudioClipFromFile(clip, file, start));
        clip.setProperty(IDs::clipId, project.getNextClipId(), false);
        track(n).addChild(clip, -1, false);
    }

    // One live block of the graph with `input` on graph input channel `channel` (silence elsewhere).
    void liveBlockOf(const float* input, int channel, float* left, float* right)
    {
        // The inputs are read-only, so the unused channels can share one silent buffer. `input`,
        // `left` and `right` must each have room for liveBlock samples.
        const float* inputs[8];
        std::fill(std::begin(inputs), std::end(inputs), silence.data());
        inputs[channel] = input;
        float* outputs[] = {left, right};
        engine.processBlock(inputs, 8, outputs, 2, liveBlock);
    }

    // The graph's left output over `frames` from the project's start.
    std::vector<float> playLive(int64_t frames)
    {
        // Each pass starts from position 0 and stops the transport at its end, so two passes over
        // the same project line up sample by sample.
        transport().setPosition(0);
        transport().play();
        std::vector<float> left(static_cast<size_t>(frames)), right(liveBlock);
        // Only whole blocks are played; frames left over would stay 0 in the result, so callers
        // round `frames` down to a multiple of liveBlock. The right output is overwritten by each
        // block and dropped.
        for (int64_t at = 0; at + liveBlock <= frames; at += liveBlock)
            liveBlockOf(silence.data(), 0, left.data() + at, right.data());
        transport().stop();
        return left;
    }

    // Starts a freeze and runs the message loop until the listener hears its end. `end` must be
    // new, as a count above 0 would end the wait at once. It stays the manager's listener for
    // later freezes.
    void freeze(int n, SingleTrackFreezeManager& manager, FreezeEnd& end)
    {
        manager.setEngineSource(&exportRig);
        manager.setListener(&end);
        ASSERT_TRUE(manager.startFreeze(n));
        ASSERT_TRUE(runMessagesUntil([&] { return end.ended > 0; }));
    }
};

// Plays the same stretch twice, first through the rig and then from the freeze file, and expects
// equal samples. In between it runs the live path during the render.
TEST_F(TrackFreezeTest, PlayingAFrozenTrackSoundsAsPlayingItThroughTheLiveRig)
{
    const auto tone = toneOf(30000, 0.03f);
    constexpr int64_t start = 10000;
    addClip(1, "Clip.wav", tone, start);
    // An fxButton of 1 sends the track through the live rig; a finished freeze turns it into 2.
    track(1).setProperty(IDs::fxButton, 1, false);
    track(1).setProperty(IDs::recButton, 1, false);
    // Clip start, clip length and 20000 samples of ringing make 60000, rounded down to 234 blocks
    // of 256, which is 59904.
    const int64_t frames = (start + 30000 + 20000) / liveBlock * liveBlock;
    const auto live = playLive(frames);

    SingleTrackFreezeManager manager(engine);
    FreezeEnd end;
    manager.setEngineSource(&exportRig);
    manager.setListener(&end);
    ASSERT_TRUE(manager.startFreeze(1));
    EXPECT_TRUE(manager.isRunning());
    EXPECT_TRUE(rig.bridge->isOutputMuted());
    // Meanwhile the live path gives silence, allocating and locking nothing.
    std::vector<float> left(liveBlock, 1.0f), right(liveBlock, 1.0f);
    ASSERT_TRUE(runMessagesUntil(
        [&]
        {
            // Once the transport has left the freezing state, the live path may sound again, so no
            // more blocks are run and only the listener's call is awaited.
            if (!engine.getTransport()->isFreezing()) return end.ended > 0;
            // The guard covers just this scope: one live block and the checks on it. The outputs
            // were filled with 1 before the first block, so silence has to be written and cannot
            // be left over.
            RealTimeGuard guard;
            liveBlockOf(silence.data(), 0, left.data(), right.data());
            EXPECT_EQ(guard.allocations(), 0);
            EXPECT_EQ(guard.mutexLocks(), 0);
            EXPECT_EQ(left, silence);
            return end.ended > 0;
        }));
    EXPECT_FALSE(manager.isRunning());
    EXPECT_FALSE(rig.bridge->isOutputMuted());
    // The render must hand the rig back at the live block size, or the next live block would meet
    // a rig set up for another one.
    EXPECT_EQ(rig.bridge->maxBlockSize(), liveBlock);
    EXPECT_EQ(int(track(1).getProperty(IDs::fxButton)), 2);

    const auto frozen = playLive(frames);
    float loudest = 0.0f;
    for (size_t i = 0; i < live.size(); ++i)
    {
        // Exact equality is possible because the echo's state depends on the samples and not on
        // how they are cut into blocks.
        ASSERT_EQ(frozen[i], live[i]) << "frame " << i;
        // Without this peak, two silent passes would agree as well and the comparison would prove
        // nothing.
        loudest = std::max(loudest, std::fabs(live[i]));
    }
    EXPECT_GT(loudest, 0.005f) << "the track sounds";
}

TEST_F(TrackFreezeTest, AFreezeReplacesTheTracksFreezeFileAndClipUndoablyAndGivesItsButtonsBack)
{
    constexpr int n = 3;
    constexpr int64_t first = 50000;
    // The later clip is added first, so the start of the freeze has to come from the clips'
    // positions and not from their order in the track.
    addClip(n, "Late.wav", toneOf(20000, 0.02f), first + 40000);
    addClip(n, "Early.wav", toneOf(10000, 0.05f), first);
    auto item = track(n);
    item.setProperty(IDs::fxButton, 1, false);
    item.setProperty(IDs::recButton, 0, false);
    item.setProperty(IDs::edited, true, false);
    // An older freeze, of another length.
    juce::AudioBuffer<float> older(2, 1000);
    older.clear();
    // Just 1000 samples long, so the length check below tells the new file from this one.
    ASSERT_TRUE(writeWavFile(freezeFile(n), older, rate, 16));
    auto old = createProjectItem(&project, IDs::AUDIOFREEZECLIP, "AudioFreezeClip");
    ASSERT_TRUE(setupAudioClipFromFile(old, freezeFile(n), 0));
    // The old freeze clip goes in behind the two clips, at index 2. The new one is expected at
    // index 0, so the index shows which of them is present.
    item.addChild(old, -1, false);
    // Leaves the freeze as the only step that can be undone.
    project.getUndoManager()->clearUndoHistory();

    SingleTrackFreezeManager manager(engine);
    FreezeEnd end;
    freeze(n, manager, end);
    EXPECT_EQ(end.ended, 1);
    // Still three children: the new freeze clip comes in, the old one goes, and both clips stay.
    ASSERT_EQ(item.getNumChildren(), 3);
    const auto clip = item.getChild(0);
    EXPECT_TRUE(clip.hasType(IDs::AUDIOFREEZECLIP));
    EXPECT_EQ(clip.getProperty(IDs::audioFile).toString(), "Track3Freeze.wav");
    // The file begins at the earliest clip and not at the project's start, so its clip has to be
    // placed at 50000.
    EXPECT_EQ(juce::int64(clip.getProperty(IDs::playStartSample)), first);
    EXPECT_TRUE(item.getChild(1).hasType(IDs::AUDIOCLIP));
    EXPECT_TRUE(item.getChild(2).hasType(IDs::AUDIOCLIP));
    EXPECT_EQ(int(item.getProperty(IDs::fxButton)), 2);
    EXPECT_FALSE(bool(item.getProperty(IDs::edited)));
    EXPECT_EQ(int(item.getProperty(IDs::recButton)), 0);
    // The clips span 60000 samples; with the tail, whole render blocks of them.
    const auto left = readChannel(freezeFile(n), 0);
    // The clips run from 50000 to 110000. These 60000 samples and the tail make 280500, and a last
    // block that would be incomplete is not rendered.
    EXPECT_EQ(left.size(), size_t((60000 + tail) / freezeBlock * freezeBlock));
    EXPECT_EQ(filesIn(project.getAudioFolder()), 3) << "the two clips and the freeze, no temporary file";

    // The clip changes are undone; the buttons stay.
    ASSERT_TRUE(project.getUndoManager()->undo());
    // One undo both removes the new freeze clip and restores the old one. If these were two steps,
    // the number of children or canUndo() below would show it.
    ASSERT_EQ(item.getNumChildren(), 3);
    // Equal value trees are one and the same tree, not a copy with equal properties.
    EXPECT_EQ(item.getChild(2).getValueTree(), old.getValueTree()) << "the old freeze clip is back";
    EXPECT_EQ(int(item.getProperty(IDs::fxButton)), 2);
    EXPECT_FALSE(project.getUndoManager()->canUndo());
}

TEST_F(TrackFreezeTest, ATakeRecordedThroughTheRigFreezesToTheRigsOfflineRenderOfTheSameFile)
{
    // The file the musician plays in, recorded on track 1 from graph input 1 while it monitors through the rig.
    const auto played = toneOf(24000, 0.04f);
    // 4096 is 16 blocks of 256, so the recording starts on a block boundary.
    constexpr int64_t punchIn = 4096;
    auto item = track(1);
    item.setProperty(IDs::fxButton, 1, false);
    item.setProperty(IDs::recButton, 1, false);
    transport().setPosition(punchIn);
    transport().toggleRecording();
    transport().play();
    std::vector<float> left(liveBlock), right(liveBlock), input(liveBlock);
    for (size_t at = 0; at < played.size(); at += liveBlock)
    {
        std::fill(input.begin(), input.end(), 0.0f);
        // 24000 samples take 94 blocks. The last one holds 192 samples, and the zeros filled in
        // before the copy make up the rest.
        std::copy_n(played.begin() + long(at), std::min<size_t>(liveBlock, played.size() - at), input.begin());
        liveBlockOf(input.data(), 1, left.data(), right.data());
    }
    // The transport stops and is disarmed before the node finishes its take; the take's result and
    // file are read only after that.
    transport().stop();
    transport().toggleRecording();
    node(1).finishRecording();
    ASSERT_TRUE(node(1).getTakeResult().wasOk());
    // The rig's echo of the live playing dies away before the freeze.
    for (int b = 0; b < 400; ++b)
        liveBlockOf(silence.data(), 1, left.data(), right.data());

    // The take holds the dry input, from where it was punched in.
    ASSERT_EQ(item.getNumChildren(), 1);
    EXPECT_EQ(juce::int64(item.getChild(0).getProperty(IDs::playStartSample)), punchIn);
    const auto take = readChannel(node(1).getRecordedFile(), 0);
    // The take may be longer than what was played, since the last block was filled up with
    // silence.
    ASSERT_GE(take.size(), played.size());
    // The tolerance is far below a 16-bit step of about 0.00003, so a sample that is one step off
    // fails.
    for (size_t i = 0; i < played.size(); ++i)
        ASSERT_NEAR(take[i], played[i], 1.0e-7f) << i;

    SingleTrackFreezeManager manager(engine);
    FreezeEnd end;
    freeze(1, manager, end);
    const auto frozen = readChannel(freezeFile(1), 0);
    auto dry = played;
    // The zeros let the reference ring on as the freeze does, over the same number of samples. Its
    // input is what was played and not the take, so equality covers recording and freezing
    // together.
    dry.resize(frozen.size(), 0.0f);
    const auto expected = offlineRender(dry);
    ASSERT_EQ(frozen.size(), expected.size());
    for (size_t i = 0; i < frozen.size(); ++i)
        ASSERT_EQ(frozen[i], expected[i]) << "frame " << i;
}

// The listener loads presets on request and logs each call with the freeze files that exist by
// then. The log thus shows both the order of the tracks and that one render is done before the
// next preset is loaded.
TEST_F(TrackFreezeTest, AMultiFreezeRendersEachEditedFrozenTrackWithItsOwnPresetThenGivesTheLiveTrackItsOwn)
{
    struct Presets final : MultiTrackFreezeManagerListener
    {
        void loadTrackPreset(int n) override
        {
            // The preset of track n: stomp n, which scales by n + 2. Which freeze files exist tells the order.
            bridge->selectModelInSection(n, 0, false, true);
            log.push_back("preset " + std::to_string(n) + files());
        }
        void multiTrackFreezeEnded() override { log.push_back("ended" + files()); }
        std::string files() const
        {
            // Lists the tracks with a freeze file in ascending order, each after a space: files
            // for 1 and 4 give " 1 4".
            std::string made;
            for (int n = 0; n < 8; ++n)
                if (audio.getChildFile("Track" + juce::String(n) + "Freeze.wav").existsAsFile())
                    made += " " + std::to_string(n);
            return made;
        }
        DspBridge* bridge = nullptr;
        juce::File audio;
        std::vector<std::string> log;
    } presets;
    presets.bridge = rig.bridge.get();
    presets.audio = project.getAudioFolder();

    const auto tone = toneOf(8000, 0.05f);
    // Tracks 1 and 4 need freezing, 2 too but has no clips, 3 is frozen and unedited; 5 plays the live rig.
    for (const int n : {1, 2, 3, 4})
    {
        // Three properties decide the outcome: a frozen track has fxButton 2, edited marks it for
        // a new freeze, and the record button is on for track 4 alone, to see it restored.
        track(n).setProperty(IDs::fxButton, 2, false);
        track(n).setProperty(IDs::edited, n != 3, false);
        track(n).setProperty(IDs::recButton, n == 4 ? 1 : 0, false);
    }
    addClip(1, "One.wav", tone, 1000);
    addClip(3, "Three.wav", tone, 1000);
    addClip(4, "Four.wav", tone, 3000);
    track(5).setProperty(IDs::fxButton, 1, false);

    MultiTrackFreezeManager manager(engine);
    manager.setEngineSource(&exportRig);
    manager.setListener(&presets);
    ASSERT_TRUE(manager.startFreeze());
    // The end is logged after the last preset, so its entry at the back of the log means that no
    // more calls are awaited.
    ASSERT_TRUE(runMessagesUntil([&] { return !presets.log.empty() && presets.log.back().starts_with("ended"); }));
    // Track 2 gets its preset but no file, as it has nothing to render. Track 3 is passed over.
    // The preset of live track 5 comes last, once both files exist, so the rig is left with the
    // sound that track 5 plays.
    EXPECT_EQ(presets.log, (std::vector<std::string>{"preset 1", "preset 2 1", "preset 4 1", "preset 5 1 4",
                                                     "ended 1 4"}));
    EXPECT_FALSE(manager.isRunning());
    EXPECT_FALSE(rig.bridge->isOutputMuted());
    EXPECT_FALSE(transport().isFreezing());

    for (const int n : {1, 4})
    {
        SCOPED_TRACE(n);
        EXPECT_TRUE(track(n).getChild(0).hasType(IDs::AUDIOFREEZECLIP));
        auto dry = tone;
        const auto frozen = readChannel(freezeFile(n), 0);
        dry.resize(frozen.size(), 0.0f);
        // The stomp of track n scales by n + 2, here 3 and 6, so a render with the wrong track's
        // preset differs. The clips start at 1000 and 3000, but each file begins with its clip, so
        // no offset is needed.
        const auto expected = offlineRender(dry, n);
        for (size_t i = 0; i < frozen.size(); ++i)
            ASSERT_EQ(frozen[i], expected[i]) << "frame " << i;
    }
    for (const int n : {1, 2, 4})
    {
        // Track 2 loses its edited mark too, although nothing was rendered for it. That is why the
        // second startFreeze() below finds no work.
        EXPECT_FALSE(bool(track(n).getProperty(IDs::edited))) << n;
        EXPECT_EQ(int(track(n).getProperty(IDs::fxButton)), 2) << n;
    }
    EXPECT_EQ(int(track(4).getProperty(IDs::recButton)), 1);
    EXPECT_EQ(int(track(2).getProperty(IDs::recButton)), 0);
    EXPECT_EQ(track(2).getNumChildren(), 0) << "no render, no freeze clip";
    EXPECT_EQ(track(3).getNumChildren(), 1) << "unedited: left alone";
    EXPECT_FALSE(manager.startFreeze()) << "nothing is left to freeze";
}

// Covers a start that is refused and a render that is cancelled. In neither case may the buttons,
// clips or mute state differ afterwards.
TEST_F(TrackFreezeTest, AFreezeThatCannotStartChangesNothingAndACancelledOneLeavesTheTrackAsItWas)
{
    SingleTrackFreezeManager manager(engine);
    manager.setEngineSource(&exportRig);
    EXPECT_FALSE(manager.startFreeze(99)) << "no such track";
    EXPECT_FALSE(manager.startFreeze(2)) << "no clips";
    EXPECT_EQ(int(track(2).getProperty(IDs::fxButton)), 2);
    EXPECT_FALSE(rig.bridge->isOutputMuted());

    addClip(2, "Clip.wav", toneOf(4000, 0.05f), 0);
    FreezeEnd end;
    // A first freeze runs to its end, so that the cancelled one has an existing file and clip that
    // it could damage.
    freeze(2, manager, end);
    juce::MemoryBlock frozenBefore, frozenAfter;
    ASSERT_TRUE(freezeFile(2).loadFileAsData(frozenBefore));
    auto item = track(2);
    item.setProperty(IDs::fxButton, 1, false);
    item.setProperty(IDs::edited, true, false);
    // The new clip would stretch the freeze to 13000 samples before the tail, so a replaced file
    // would differ from the first.
    addClip(2, "More.wav", toneOf(4000, 0.02f), 9000);

    ASSERT_TRUE(manager.startFreeze(2));
    engine.getBouncer()->cancel();
    // The listener hears of a cancelled freeze as well, which brings the count to 2. Waiting for
    // the thread too keeps the file from being read while the bouncer may still be at work.
    ASSERT_TRUE(runMessagesUntil([&] { return end.ended == 2 && !engine.getBouncer()->isThreadRunning(); }));
    ASSERT_TRUE(freezeFile(2).loadFileAsData(frozenAfter));
    EXPECT_EQ(frozenAfter, frozenBefore);
    // The old freeze clip and the two audio clips.
    ASSERT_EQ(item.getNumChildren(), 3);
    EXPECT_TRUE(item.getChild(0).hasType(IDs::AUDIOFREEZECLIP)) << "the old freeze stays";
    // The button stays at 1 and the edited mark stays set, so the track goes on playing live and
    // still counts as needing a freeze.
    EXPECT_EQ(int(item.getProperty(IDs::fxButton)), 1);
    EXPECT_EQ(int(item.getProperty(IDs::recButton)), 0);
    EXPECT_TRUE(bool(item.getProperty(IDs::edited)));
    EXPECT_FALSE(rig.bridge->isOutputMuted());
    EXPECT_FALSE(transport().isFreezing());
}
} // namespace
