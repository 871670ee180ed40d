// A new project with a clip on its drum track, played offline through the engine's graph at two tempos from
// the drum library the build writes.
#include "daw/DawIdentifiers.h"
#include "daw/Engine.h"
#include "daw/NewProject.h"
#include "daw/NodeKinds.h"
#include "daw/Project.h"
#include "daw/Transport.h"
#include "daw/studio/DrumIdentifiers.h"
#include "daw/studio/StudioNodesFactory.h"
#include "tests/daw/DawTestSupport.h"

#include <cmath>
#include <cstdlib>

using namespace QN::DAW;

namespace
{
// The engine is prepared for this size and gets blocks of exactly this length. It is also the
// delay allowed for the sound to stop after the last clip.
constexpr int block = 128;
constexpr float clipStart = 2.0f;

// Gives the first child of the core group whose channel type is the drum track, or an invalid item
// if there is none, which the test checks for.
ProjectItem drumTrackOf(Project& project)
{
    const auto core = project.getMainGroup().findItemByName(IDs::coreName);
    for (int i = 0; i < core.getNumChildren(); ++i)
        if (int(core.getChild(i).getPropertyOr(IDs::channelType, 0)) == NodeKind::drumsTrack)
            return core.getChild(i);
    return {};
}

// A clip is always 4 beats long. An empty cymbal name leaves the property out altogether instead
// of storing an empty string.
void addClip(Project& project, ProjectItem& track, int id, float start, const juce::String& pattern,
             const juce::String& cymbal)
{
    ProjectItem clip(&project, juce::ValueTree(IDs::MIDICLIP));
    clip.setProperty(IDs::clipId, id, false);
    clip.setProperty(IDs::playStartBeat, start, false);
    clip.setProperty(IDs::playEndBeat, start + 4.0f, false);
    clip.setProperty(DrumIDs::drumSampleName, pattern, false);
    if (cymbal.isNotEmpty()) clip.setProperty(DrumIDs::drumCymbalSampleName, cymbal, false);
    track.addChild(clip, -1, false);
}

// The largest step between neighbouring samples in [from, to): the attack of a hat or a snare.
float largestStep(const std::vector<float>& mix, int64_t from, int64_t to)
{
    float step = 0.0f;
    // Begins at sample 1 at the earliest, because each step reads the sample before it. An empty
    // range gives 0.
    for (int64_t i = std::max<int64_t>(from, 1); i < to; ++i)
        step = std::max(step, std::fabs(mix[size_t(i)] - mix[size_t(i - 1)]));
    return step;
}

TEST_F(DawTest, ADrumTrackRendersItsPatternAndCymbalOnTheBeatsOfEitherTempo)
{
    setenv("VANTOR_RESOURCES", VANTOR_RESOURCE_FOLDER, 1);
    // Factory, engine and project are new for each tempo, so nothing from the first rendering
    // carries over into the second.
    for (const float bpm : {120.0f, 90.0f})
    {
        StudioNodesFactory factory(nullptr);
        Engine engine;
        engine.setup();
        engine.setNodesFactory(&factory);
        engine.prepare(block, 8, 2, 44100.0);
        Project project(folder.getChildFile("Drums.daw"), ".daw");
        buildNewProject(project);
        auto track = drumTrackOf(project);
        ASSERT_TRUE(track.isValid());
        // The groove, then a rest under which the cymbal rings alone.
        addClip(project, track, 1, clipStart, "Rock_1Groove1_2MainA", {});
        // The groove covers beats 2 to 6 and this clip beats 6 to 10, so what sounds in the second
        // half comes from the cymbal.
        addClip(project, track, 2, clipStart + 4.0f, "Rests_1Groove1_1Intro", "Rock_Cymbal");
        engine.setProject(&project);
        auto& transport = *engine.getTransport();
        transport.setBpm(bpm);
        transport.play();

        // Depends on the transport's tempo: beat 2 is sample 44100 at 120 bpm and sample 58800 at
        // 90 bpm. The checks below can therefore name beats and hold for both.
        const auto at = [&](float beat) { return int64_t(transport.beatsToSamples(beat)); };
        // Renders up to beat 11, one beat past the last clip, less the part of a block that the
        // division drops.
        const int blocks = int(at(clipStart + 9.0f) / block);
        std::vector<float> mix;
        std::vector<float> in(block, 0.0f), left(block), right(block);
        // All eight inputs share one silent buffer, so the sound in the mix does not come from
        // them.
        const float* inputs[8];
        for (auto& input : inputs)
            input = in.data();
        for (int b = 0; b < blocks; ++b)
        {
            float* outputs[2] = {left.data(), right.data()};
            engine.processBlock(inputs, 8, outputs, 2, block);
            // The left channel alone is kept; the checks need no more.
            mix.insert(mix.end(), left.begin(), left.end());
        }
        const int64_t start = at(clipStart);
        EXPECT_EQ(largestStep(mix, 0, start), 0.0f) << bpm << " bpm: silent before the clip";
        // Two samples are added up, so one of them may be zero without failing the check.
        EXPECT_GT(std::fabs(mix[size_t(start)]) + std::fabs(mix[size_t(start + 1)]), 0.0f)
            << bpm << " bpm: the clip sounds from its first sample";
        // The second hat of the groove on the half beat, and no hit on the three-quarter beat.
        const int64_t hat = at(clipStart + 0.5f);
        const float before = largestStep(mix, hat - 64, hat);
        EXPECT_GT(largestStep(mix, hat, hat + 32), 3.0f * before) << bpm << " bpm";
        const int64_t gap = at(clipStart + 0.75f);
        EXPECT_LT(largestStep(mix, gap, gap + 32), 3.0f * largestStep(mix, gap - 64, gap))
            << bpm << " bpm " << largestStep(mix, gap, gap + 32) << " " << largestStep(mix, gap - 64, gap);
        // An absolute limit this time, since the ringing end of the groove lies just before this
        // point.
        const int64_t rest = at(clipStart + 4.0f);
        EXPECT_GT(largestStep(mix, rest, rest + 32), 0.05f)
            << bpm << " bpm: the cymbal strikes with its clip";
        // Beat 9 is three beats after the strike; any movement in the signal will do here.
        EXPECT_GT(largestStep(mix, at(clipStart + 7.0f), at(clipStart + 7.0f) + 64), 0.0f)
            << bpm << " bpm: and rings on";
        // Exact silence from one block after beat 10 to the end of the mix.
        EXPECT_EQ(largestStep(mix, at(clipStart + 8.0f) + block, int64_t(mix.size())), 0.0f)
            << bpm << " bpm: everything stops with the last clip";
    }
    unsetenv("VANTOR_RESOURCES");
}
} // namespace
