// What the studio's files sound like, as the user makes them with `vantor studio`: a take through a drive
// preset in the mix, a take at another rate, a freeze louder than full scale.
#include "tests/cli/StudioFixture.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
constexpr double note = 196.0; // G3
constexpr double projectRate = 44100.0;

class StudioSound : public clitest::StudioFiles
{
protected:
    void SetUp() override
    {
        StudioFiles::SetUp();
        ASSERT_EQ(clitest::runInChild("presets", {"save", "Empty", "--empty"}).code, 0);
    }

    // A second of the note at `amplitude` in `name`, at `rate`.
    std::string di(const std::string& name, float amplitude, double rate = projectRate) const
    {
        const auto path = (folder / name).string();
        clitest::writeFloatWav(path, clitest::sine(note, amplitude, 1.0, rate), rate);
        return path;
    }

    // A new project with the take recorded into `track` through `preset`, exported: the mix's first channel.
    clitest::Channel mixOf(const std::string& project, int track, const std::string& take,
                           const std::string& preset)
    {
        EXPECT_EQ(studio({"new", project}).code, 0);
        const auto recorded =
            studio({"record", project, "--track", std::to_string(track), take, "--preset", preset});
        EXPECT_EQ(recorded.code, 0) << recorded.output;
        const auto mix = (folder / (project + ".wav")).string();
        const auto exported = studio({"export", project, mix});
        EXPECT_EQ(exported.code, 0) << exported.output;
        return clitest::firstChannel(mix);
    }
};

// The first track plays its take through the live rig, any other its freeze: both sound through the
// take's preset.
TEST_F(StudioSound, ATakeThroughADrivePresetIsDrivenInTheMix)
{
    const auto take = di("di.wav", 0.25f); // -12 dBFS
    for (int track : {1, 2})
    {
        const auto name = std::to_string(track);
        const auto driven = mixOf("Drive" + name, track, take, "MetalAmp");
        const auto plain = mixOf("Plain" + name, track, take, "Empty");
        // The steady middle of the note.
        const auto drivenNote = clitest::span(driven, 0.1, 0.9), plainNote = clitest::span(plain, 0.1, 0.9);
        ASSERT_FALSE(plainNote.empty()) << track;
        // A drive's harmonics are heard from about -20 dB beside the note; an empty rig adds none.
        EXPECT_GT(clitest::harmonicShareDb(drivenNote, note, projectRate), -20.0) << track;
        EXPECT_LT(clitest::harmonicShareDb(plainNote, note, projectRate), -40.0) << track;
        EXPECT_GT(clitest::powerOf(plainNote), 0.0) << track;
    }
}

TEST_F(StudioSound, ATakeAtAnotherRateKeepsItsPitchAndLengthAndARetakeLeavesNoFile)
{
    ASSERT_EQ(studio({"new", "Song"}).code, 0);
    const auto mixOfTake = [this](const std::string& take)
    {
        const auto recorded = studio({"record", "Song", "--track", "2", take, "--preset", "Empty"});
        EXPECT_EQ(recorded.code, 0) << recorded.output;
        EXPECT_EQ(studio({"export", "Song", "mix.wav", "--yes"}).code, 0);
        return clitest::firstChannel(folder / "mix.wav");
    };
    const auto atProjectRate = mixOfTake(di("first.wav", 0.25f));
    const auto at48k = mixOfTake(di("48k.wav", 0.25f, 48000.0));
    // In tune within 5 cents; as long as the same note at the project's rate within 10 ms.
    EXPECT_NEAR(clitest::pitchOf(clitest::span(at48k, 0.1, 0.9), at48k.rate), note, note * 0.003);
    EXPECT_NEAR(clitest::soundingSeconds(at48k), clitest::soundingSeconds(atProjectRate), 0.01);
    EXPECT_NEAR(clitest::soundingSeconds(at48k), 1.0, 0.05);

    const auto files = audioFiles("Song");
    ASSERT_EQ(files.size(), 2u) << "the retake and its freeze, nothing else";
    EXPECT_EQ(files[1], "Track1Freeze.wav");
    EXPECT_EQ(clitest::firstChannel(documents() / "Song/Audio" / files[0]).rate, projectRate);
}

TEST_F(StudioSound, AFreezeKeepsPeaksAboveFullScale)
{
    ASSERT_EQ(studio({"new", "Song"}).code, 0);
    ASSERT_EQ(studio({"record", "Song", "--track", "2", di("di.wav", 0.5f), "--preset", "LeadAmp"}).code, 0);
    const auto file = documents() / "Song/Audio/Track1Freeze.wav";
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(juce::File(file.string()).createInputStream().release(), true));
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->usesFloatingPointData);
    const auto freeze = clitest::firstChannel(file);
    float peak = 0.0f;
    int atClipLevel = 0;
    for (float s : freeze.samples)
    {
        peak = std::max(peak, std::abs(s));
        atClipLevel += std::abs(s) == 1.0f || std::abs(s) == 32767.0f / 32768.0f;
    }
    EXPECT_GT(peak, 1.0f) << "the peaks of the rig above full scale are kept";
    EXPECT_EQ(atClipLevel, 0);
}
} // namespace
