// The studio end to end, in process: takes recorded on two tracks through two rig presets, frozen, undone
// and redone, exported, and the project reopened.
#include "cli/PresetLibrary.h"
#include "cli/RigRender.h"
#include "cli/StudioSession.h"
#include "tests/cli/StudioFixture.h"
#include "ui/studio/manager/StudioTrackNodes.h"

#include <algorithm>
#include <cmath>

namespace
{
// One step of the 16-bit export files.
constexpr float step = 1.0f / 32768.0f;

class StudioSessionTest : public clitest::StudioFiles
{
protected:
    void SetUp() override
    {
        StudioFiles::SetUp();
        clitest::writeFloatWav(input, tone, cli::StudioSession::defaultSampleRate);
    }

    // The input through a rig of its own that took the preset, as `vantor render` plays it: `frames` of the
    // left output.
    std::vector<float> offlineRender(const std::string& preset, size_t frames) const
    {
        const auto core = cli::startOfflineCore(cli::StudioSession::defaultSampleRate, cli::StudioSession::blockSize,
                                                true, false);
        std::string error;
        EXPECT_TRUE(cli::applyNamedPreset(*core, preset, error)) << error;
        std::vector<float> left;
        size_t read = 0;
        const auto source = [&](float* mono, int count)
        {
            for (int i = 0; i < count; ++i, ++read)
                mono[i] = read < tone.size() ? tone[read] : 0.0f;
            return true;
        };
        const auto sink = [&](const float* l, const float*, int count)
        {
            left.insert(left.end(), l, l + count);
            return true;
        };
        cli::RenderStats stats;
        EXPECT_TRUE(cli::renderStream(core->dspBridge(), int64_t(frames), cli::StudioSession::blockSize, source,
                                      sink, stats));
        return left;
    }

    std::vector<float> left(const std::filesystem::path& file) const
    {
        double rate = 0.0;
        auto channels = clitest::readAll(file.string(), rate);
        return channels.empty() ? std::vector<float>{} : channels[0];
    }

    static float largestDifference(const std::vector<float>& a, const std::vector<float>& b)
    {
        float largest = a.size() == b.size() ? 0.0f : 1.0f;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            largest = std::max(largest, std::abs(a[i] - b[i]));
        return largest;
    }

    std::filesystem::path project() const { return documents() / "Song"; }
    static int clipsOn(int track) { return StudioTrackNodes::item(track).getNumChildren(); }
};

TEST_F(StudioSessionTest, TwoTakesThroughTwoPresetsExportAndReopenEqual)
{
    const char* presets[] = {"CleanAmp", "LeadAmp"};
    std::string error, projectText;
    {
        cli::StudioSession session(true);
        auto& studio = session.manager();
        ASSERT_TRUE(studio.newProject("Song"));
        session.settle();
        for (int track : {0, 1})
            ASSERT_TRUE(cli::recordTake(session, track, input, presets[track], error)) << error;
        EXPECT_EQ(clipsOn(1), 2) << "the take and its freeze";

        // Back through the second track's freeze and punch, then forward again.
        studio.undo();
        EXPECT_EQ(clipsOn(1), 1);
        studio.undo();
        EXPECT_EQ(clipsOn(1), 0);
        EXPECT_EQ(clipsOn(0), 2);
        studio.redo();
        studio.redo();
        EXPECT_EQ(clipsOn(1), 2);
        ASSERT_TRUE(cli::exportMix(session, folder / "first.wav", error)) << error;
        studio.saveProject();
        projectText = clitest::contents(project() / "Song.daw");
    }

    // Each freeze is its take through its own preset.
    std::vector<std::vector<float>> freezes;
    for (int track : {0, 1})
    {
        freezes.push_back(left(project() / ("Audio/Track" + std::to_string(track) + "Freeze.wav")));
        ASSERT_GT(freezes.back().size(), tone.size());
        const auto expected = offlineRender(presets[track], freezes.back().size());
        EXPECT_LE(largestDifference(freezes.back(), expected), step) << presets[track];
    }
    EXPECT_GT(largestDifference(freezes[0], freezes[1]), 100 * step) << "the presets sound alike";
    EXPECT_NE(clitest::contents(project() / "trackPreset0.xml"), clitest::contents(project() / "trackPreset1.xml"));

    cli::StudioSession reopened(true);
    ASSERT_TRUE(reopened.open("Song"));
    ASSERT_TRUE(cli::exportMix(reopened, folder / "second.wav", error)) << error;
    reopened.manager().saveProject();
    EXPECT_EQ(clitest::contents(project() / "Song.daw"), projectText);
    const auto first = left(folder / "first.wav");
    EXPECT_GT(*std::max_element(first.begin(), first.end()), 0.01f);
    // The live track plays through the rig again, whose convolutions may run other FFT plans in a busy
    // process: the mixes agree to the last bit of the 16-bit file, or to one step of it.
    EXPECT_LE(largestDifference(first, left(folder / "second.wav")), step);
}
} // namespace
