/*
 * Checks the conversion of an old session file's drum machine into clips on a project's drum
 * track. The fixture builds a small drum library in its folder, points VANTOR_RESOURCES at it, and
 * finds the drum track of a new project. A test then writes tracks.xml, calls convert on that file
 * and the track, and looks at both, since a conversion adds clips, lowers the track's volume and
 * takes the drums out of the file. Files without a complete drum machine must leave file and track
 * as they were.
 */
#include "daw/studio/DrumSessionConverter.h"
#include "daw/DawIdentifiers.h"
#include "daw/NewProject.h"
#include "daw/NodeKinds.h"
#include "daw/Project.h"
#include "daw/studio/DrumIdentifiers.h"
#include "tests/daw/DawTestSupport.h"
#include "tests/daw/DrumTestSupport.h"

#include <cstdlib>

using namespace QN::DAW;
namespace Converter = DrumSessionConverter;

namespace
{
// The cymbal name is made from the converted pattern name, as in a conversion: RockB_... first
// becomes Rock2_..., and its part before the first underscore then gives Rock2_Cymbal.
TEST(DrumSessionConverter, OldNamesBecomeTodaysPatternAndCymbalNames)
{
    // A name has three parts between underscores. A fourth part is dropped (_extra), an empty
    // middle part is kept (Funky__8Outro), and missing parts are filled in as empty, so Jazz
    // becomes Jazz__. The old kit names match by case: RockB changes, rockB stays.
    const struct
    {
        const char* old;
        const char* pattern;
        const char* cymbal;
    } cases[] = {
        {"RockB_3Groove3_2MainA", "Rock2_3Groove3_2MainA", "Rock2_Cymbal"},
        {"PopB_1Groove1_1Intro_extra", "Pop2_1Groove1_1Intro", "Pop2_Cymbal"},
        {"Funky__8Outro", "Funky__8Outro", "Funky_Cymbal"},
        {"Jazz", "Jazz__", "Jazz_Cymbal"},
        {"rockB_1_2", "rockB_1_2", "rockB_Cymbal"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Converter::convertPatternName(c.old), c.pattern);
        EXPECT_EQ(Converter::cymbalNameFor(Converter::convertPatternName(c.old)), c.cymbal);
    }
}

class DrumSessionConverterTest : public DawTest
{
protected:
    std::unique_ptr<Project> project;
    ProjectItem track;
    juce::File tracks;

    void SetUp() override
    {
        DawTest::SetUp();
        // The converter takes a step's length from the pattern's MIDI file under Drums in this
        // folder. No recordings are written, since the length needs none.
        setenv("VANTOR_RESOURCES", folder.getFullPathName().toRawUTF8(), 1);
        ASSERT_TRUE(folder.getChildFile("Drums").createDirectory());
        // The old session calls this pattern RockB_1Groove1_2MainA. The file carries the new name,
        // so its 8 beats are found only after the name has been converted.
        ASSERT_TRUE(writeDrumMidi(folder.getChildFile("Drums/Rock2_1Groove1_2MainA.mid"), {0, 1}, 8));
        ASSERT_TRUE(writeDrumMidi(folder.getChildFile("Drums/Rock_1Groove1_6FillA.mid"), {0}, 4));
        project = std::make_unique<Project>(folder.getChildFile("Old.daw"), ".daw");
        buildNewProject(*project);
        const auto core = project->getMainGroup().findItemByName(IDs::coreName);
        for (int i = 0; i < core.getNumChildren(); ++i)
            if (int(core.getChild(i).getPropertyOr(IDs::channelType, 0)) == NodeKind::drumsTrack)
                track = core.getChild(i);
        // A fatal failure in SetUp keeps the test body from running, so no test works on an
        // invalid track.
        ASSERT_TRUE(track.isValid());
        tracks = folder.getChildFile("tracks.xml");
    }
    void TearDown() override
    {
        // The variable belongs to the whole process and would otherwise stay set for the tests
        // that run later.
        unsetenv("VANTOR_RESOURCES");
        DawTest::TearDown();
    }
    // A failed ASSERT leaves this method, not the test that called it.
    void writeTracks(const juce::String& text) { ASSERT_TRUE(tracks.replaceWithText(text)); }
};

// Two snaps with the identifiers 3 and 5, and a stray element among them that has to be skipped.
// The steps refer to snaps by identifier: the second adds snap 5 as a fill, and the third names
// snap 9, which does not exist.
const char* oldSession = R"(<session><keep>yes</keep><drums><drummachine>
  <snaps>
    <element><file>RockB_1Groove1_2MainA</file><identifier>3</identifier></element>
    <element><file>Rock_1Groove1_6FillA</file><identifier>5</identifier></element>
    <other/>
  </snaps>
  <sequence>
    <element><snapIdentifier>3</snapIdentifier><hasCymbal>1</hasCymbal></element>
    <element><snapIdentifier>3</snapIdentifier><hasCymbal>0</hasCymbal><fillIn>5</fillIn></element>
    <element><snapIdentifier>9</snapIdentifier><hasCymbal>1</hasCymbal></element>
    <element><snapIdentifier>5</snapIdentifier><hasCymbal>0</hasCymbal></element>
  </sequence>
</drummachine></drums></session>)";

TEST_F(DrumSessionConverterTest, ASequenceBecomesClipsPlacedOneAfterAnotherOnce)
{
    writeTracks(oldSession);
    track.setProperty(IDs::volumeFader, 0.7273, false);
    // The expected counts are relative to this, so they hold whatever the new track already
    // contains.
    const int before = track.getNumChildren();
    ASSERT_TRUE(Converter::convert(tracks, track));
    // Steps of 8, 8 and 4 beats; the unknown snap makes nothing. Each clip went in first.
    ASSERT_EQ(track.getNumChildren(), before + 3);
    // In track order, which is the reverse of the sequence. The first step takes beats 0 to 8 and
    // the second 8 to 16. The unknown step takes no time, so the last one starts at 16 and ends at
    // 20. The fill of step two becomes its prefill name; a step without a cymbal has an empty
    // cymbal name.
    const struct
    {
        double start, end;
        const char* pattern;
        const char* prefill;
        const char* cymbal;
    } clips[] = {{16, 20, "Rock_1Groove1_6FillA", "", ""},
                 {8, 16, "Rock2_1Groove1_2MainA", "Rock_1Groove1_6FillA", ""},
                 {0, 8, "Rock2_1Groove1_2MainA", "", "Rock2_Cymbal"}};
    for (int i = 0; i < 3; ++i)
    {
        const auto clip = track.getChild(i);
        const auto& c = clips[i];
        EXPECT_TRUE(clip.hasType(IDs::MIDICLIP));
        EXPECT_EQ(double(clip.getProperty(IDs::playStartBeat)), c.start) << i;
        EXPECT_EQ(double(clip.getProperty(IDs::playEndBeat)), c.end) << i;
        EXPECT_EQ(int(clip.getProperty(IDs::clipType)), 1);
        EXPECT_EQ(clip.getProperty(DrumIDs::drumSampleName).toString(), c.pattern) << i;
        EXPECT_EQ(clip.getProperty(DrumIDs::drumPrefillSampleName).toString(), c.prefill) << i;
        EXPECT_FALSE(clip.hasProperty(DrumIDs::drumPostfillSampleName));
        EXPECT_EQ(clip.getProperty(DrumIDs::drumCymbalSampleName).toString(), c.cymbal) << i;
    }
    // Ids rise in the order of the sequence, so the last step, now at the front, has a higher id
    // than the first.
    EXPECT_GT(int(track.getChild(0).getProperty(IDs::clipId)),
              int(track.getChild(2).getProperty(IDs::clipId)));
    // The conversion takes 0.3 off the fader: 0.7273 becomes 0.4273.
    EXPECT_NEAR(double(track.getProperty(IDs::volumeFader)), 0.4273, 1e-6);

    // Read again from disk, because the conversion has to save the file without its drums element.
    // That missing element is what makes the second call below return false and add no clips.
    const auto converted = juce::XmlDocument::parse(tracks);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->getChildByName("drums"), nullptr);
    EXPECT_NE(converted->getChildByName("keep"), nullptr) << "the rest of the file stays";
    EXPECT_FALSE(Converter::convert(tracks, track)) << "a converted file converts no more";
    EXPECT_EQ(track.getNumChildren(), before + 3);
}

TEST_F(DrumSessionConverterTest, OtherFilesChangeNothing)
{
    // Each text gets one level further than the one before: no XML, no drums, no drum machine, and
    // last a drum machine with snaps but no sequence.
    const char* files[] = {"not xml at all", "<session/>", "<session><drums/></session>",
                           "<session><drums><drummachine><snaps/></drummachine></drums></session>"};
    for (const char* text : files)
    {
        writeTracks(text);
        track.setProperty(IDs::volumeFader, 0.2, false);
        const int before = track.getNumChildren();
        EXPECT_FALSE(Converter::convert(tracks, track)) << text;
        EXPECT_EQ(track.getNumChildren(), before);
        EXPECT_EQ(double(track.getProperty(IDs::volumeFader)), 0.2);
        // The text must be the same to the letter, so a refused file is not even written back in
        // another layout.
        EXPECT_EQ(tracks.loadFileAsString(), text);
    }
    // Snaps and a sequence are enough for a conversion even when both are empty, and the root
    // element may have another name. The fader still holds 0.2 from the loop, so taking off 0.3
    // would give -0.1 and the result stops at 0.
    writeTracks("<s><drums><drummachine><snaps/><sequence/></drummachine></drums></s>");
    EXPECT_TRUE(Converter::convert(tracks, track));
    EXPECT_EQ(double(track.getProperty(IDs::volumeFader)), 0.0) << "the volume goes down by 0.3, not below 0";
    // The last event lies at tick 960, which is two quarter notes of 480 ticks in the file but
    // four beats of the pattern. A missing file has length 0.
    EXPECT_FLOAT_EQ(Converter::lengthInBeats(folder.getChildFile("Drums/Rock_1Groove1_6FillA.mid")), 4.0f);
    EXPECT_EQ(Converter::lengthInBeats(folder.getChildFile("missing.mid")), 0.0f);
}
} // namespace
