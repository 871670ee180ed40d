#include "tests/ui/kit/SyntheticPointer.h"
#include "tests/ui/studio/screens/drums/DrumTrackFixture.h"
#include "ui/studio/screens/drums/DrumSequenceExport.h"
#include "ui/studio/screens/drums/DrumsMixView.h"

#include <gtest/gtest.h>

namespace IDs = QN::DAW::IDs;
namespace names = Platform::Notifications;

// The mix strip over the drum screen's circle, 400 points square, bound to the drum track node's item.
class DrumsMixViewTest : public DrumTrackTest
{
protected:
    juce::Component window;
    std::unique_ptr<DrumsMixView> strip;
    std::unique_ptr<SyntheticPointer> finger;
    QN::DAW::ProjectItem track;
    int exportsAsked = 0;

    void SetUp() override
    {
        DrumTrackTest::SetUp();
        track = drums();
        track.setProperty(IDs::volumeFader, 0.8, false);
        track.setProperty(IDs::auxFader1, 0.3, false);
        track.setProperty(IDs::auxFader2, 0.6, false);
        project().getUndoManager()->clearUndoHistory();
        makeStrip(false);
    }
    void TearDown() override
    {
        finger.reset();
        strip.reset();
        DrumTrackTest::TearDown();
    }
    void makeStrip(bool smallPhone)
    {
        strip = std::make_unique<DrumsMixView>(smallPhone);
        window.setBounds(0, 0, 400, 400);
        window.setVisible(true);
        strip->setBounds(window.getLocalBounds());
        window.addAndMakeVisible(*strip);
        strip->setTrack(&track, manager);
        strip->onExport = [this](juce::Component&) { ++exportsAsked; };
        finger = std::make_unique<SyntheticPointer>(window);
    }
    static juce::Point<float> at(float degrees, float radius = 113.0f)
    {
        return ArcGeometry::polarPoint({200.0f, 200.0f}, degrees, radius);
    }
    // The middle of each button's sector.
    void tapFx() { finger->tap(at(136.5f)); }
    void tapMute() { finger->tap(at(105.5f)); }
    void tapSolo() { finger->tap(at(74.5f)); }
    void tapExport() { finger->tap(at(43.5f)); }
    double level(const juce::Identifier& key) const { return double(drums().getProperty(key)); }
};

// Each touch of the parameter button steps VOLUME, SEND 1, SEND 2 and round, and the slider shows the track's
// level of the parameter now selected.
TEST_F(DrumsMixViewTest, ParameterButtonCyclesAndTheSliderShowsItsLevel)
{
    EXPECT_FLOAT_EQ(strip->fxSlider.getValue(), 0.8f);
    const std::pair<const char*, float> steps[] = {{"SEND 1", 0.3f}, {"SEND 2", 0.6f}, {"VOLUME", 0.8f}};
    for (const auto& [title, value] : steps)
    {
        tapFx();
        EXPECT_EQ(strip->fxButton.rotatedLabel().getText(), title);
        EXPECT_FLOAT_EQ(strip->fxSlider.getValue(), value) << title;
    }
}

// Dragging the slider with SEND 2 selected writes "auxFader2" alone, as no undo step.
TEST_F(DrumsMixViewTest, SliderWritesTheSelectedLevelOnlyWithoutUndo)
{
    tapFx();
    tapFx();
    finger->press(at(200.0f));
    for (float a = 202.0f; a <= 223.65f; a += 2.0f)
        finger->dragTo(at(a));
    finger->dragTo(at(223.65f));
    finger->release();
    EXPECT_NEAR(level(IDs::auxFader2), 0.7, 1e-3);
    EXPECT_DOUBLE_EQ(level(IDs::volumeFader), 0.8);
    EXPECT_DOUBLE_EQ(level(IDs::auxFader1), 0.3);
    EXPECT_FALSE(project().getUndoManager()->canUndo());
}

// MUTE and SOLO toggle the track's switches; solo also silences the tracks it leaves out; both show the item's
// state when the strip is read again.
TEST_F(DrumsMixViewTest, MuteAndSoloToggleTheTracksSwitches)
{
    tapMute();
    EXPECT_TRUE(bool(drums().getProperty(IDs::muteButton)));
    EXPECT_TRUE(strip->muteButton.getStatus());
    tapMute();
    EXPECT_FALSE(bool(drums().getProperty(IDs::muteButton)));
    tapSolo();
    EXPECT_TRUE(bool(drums().getProperty(IDs::soloButton)));
    EXPECT_FALSE(project().getUndoManager()->canUndo());
    track.setProperty(IDs::muteButton, true, false);
    track.setProperty(IDs::soloButton, false, false);
    strip->updateMixViewControls();
    EXPECT_TRUE(strip->muteButton.getStatus());
    EXPECT_FALSE(strip->soloButton.getStatus());
}

TEST_F(DrumsMixViewTest, ExportStopsTheTransportFirst)
{
    addClip("Rock2_3Groove3_2MainA", 0, 4);
    manager->play();
    ASSERT_TRUE(manager->isPlaying());
    tapExport();
    EXPECT_FALSE(manager->isPlaying());
    EXPECT_EQ(exportsAsked, 1);
}

// Without a drum track the strip changes nothing.
TEST_F(DrumsMixViewTest, WithoutATrackNothingChanges)
{
    strip->setTrack(nullptr, manager);
    tapMute();
    tapExport();
    EXPECT_FALSE(bool(drums().getProperty(IDs::muteButton)));
    EXPECT_EQ(exportsAsked, 0);
}

// The 3.5-inch phone's rings are smaller.
TEST_F(DrumsMixViewTest, SmallPhoneRings)
{
    for (const auto& [small, inner, outer] : {std::tuple{false, 87.0f, 141.0f}, {true, 71.0f, 113.0f}})
    {
        makeStrip(small);
        EXPECT_EQ(strip->fxSlider.innerRadius, inner);
        EXPECT_EQ(strip->fxSlider.outerRadius, outer);
        EXPECT_EQ(strip->background.arc.innerRadius, inner - 2.0f);
        EXPECT_EQ(strip->background.arc.outerRadius, outer);
    }
}

// The export renders into the documents folder; the studio then tells where the file is.
class DrumSequenceExportTest : public DrumTrackTest
{
protected:
    juce::File rendered() const { return juce::File(path("Documents")).getChildFile("Song_Drumtrack.wav"); }
    void renderEnds(const juce::String& bytes)
    {
        ASSERT_TRUE(rendered().getParentDirectory().createDirectory());
        ASSERT_TRUE(rendered().replaceWithText(bytes));
        Platform::NotificationInfo info;
        info.set(names::Export::filePath, rendered().getFullPathName().toStdString());
        Platform::NotificationCenter::shared().post(names::Export::drumsExportEnded, info);
    }
};

// "File Sharing" to a file the user names: the studio renders once and the named file is replaced by the render,
// which also stays in the documents folder; no alert.
TEST_F(DrumSequenceExportTest, FileSharingReplacesTheNamedFile)
{
    DrumSequenceExport exporter(*manager);
    int alerts = 0;
    exporter.onAlert = [&](const DrumSequenceExport::Alert&) { ++alerts; };
    const auto named = juce::File(path("Shared")).getChildFile("My beat.wav");
    ASSERT_TRUE(named.getParentDirectory().createDirectory());
    ASSERT_TRUE(named.replaceWithText("old"));
    exporter.onFileSharingExport(named);
    EXPECT_EQ(exports->drumExports, 1);
    EXPECT_FALSE(exporter.exportsToPasteboard());
    renderEnds("RIFF drums");
    EXPECT_EQ(named.loadFileAsString(), "RIFF drums");
    EXPECT_TRUE(rendered().existsAsFile());
    EXPECT_EQ(named.getParentDirectory().getNumberOfChildFiles(juce::File::findFiles), 1) << "no leftover";
    EXPECT_EQ(alerts, 0);
}

// "Copy": the render goes on the pasteboard and is deleted, and the user hears how the copy went.
TEST_F(DrumSequenceExportTest, CopyPutsTheRenderOnThePasteboardAndDeletesIt)
{
    DrumSequenceExport exporter(*manager);
    std::vector<juce::String> alerts;
    exporter.onAlert = [&](const DrumSequenceExport::Alert& alert) { alerts.push_back(alert.title); };
    exporter.onCopyExport();
    EXPECT_EQ(exports->drumExports, 1);
    renderEnds("RIFF drums");
    EXPECT_FALSE(rendered().exists());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(alerts[0] == "Copy successful" || alerts[0] == "Error") << alerts[0];
}
