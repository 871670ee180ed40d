/*
 * Runs the exporter from start to finish on a project holding one generated tone: a mixdown to a
 * wav, its encoding to m4a, and a copy at a destination the fixture chooses. Tests follow the
 * stages through the panel's text and isExporting, while pump keeps the message loop and the main
 * queue turning. Cancelling is tried in both stages, and what is on disk afterwards decides the
 * outcome.
 */
#include "platform/base/MainQueue.h"
#include "tests/ui/studio/screens/mixer/MixerFixture.h"
#include "ui/studio/screens/main/ProjectExporter.h"

#include <gtest/gtest.h>

#include <filesystem>

struct MixExportTest : MixerTest
{
    ProjectExporter exporter;
    std::string chosenTitle;

    void SetUp() override
    {
        MixerTest::SetUp();
        // The engine as a started audio device prepares it, and the Documents folder, where the mixdown goes.
        QN::DAW::Engine::getInstance()->prepare(256, 2, 2, 48000.0);
        std::filesystem::create_directories(std::filesystem::path(mix()).parent_path());
        // A file left by an earlier run would defeat the check that a cancelled conversion writes
        // none.
        std::filesystem::remove(ProjectExporter::m4aPathFor(mix()));
        ModalOptimizingPanel::setRoot(&pageFrame);
        pageFrame.setBounds(0, 0, 1024, 768);
        ASSERT_TRUE(studio->replaceTrack(0, writeTone(path("tone.wav"), studio->getProjectSampleRate(), 2.0)));
        exporter.setExportType(ProjectExporter::Type::share);
        // Answers at once in place of a dialog and keeps the title for the test to compare.
        exporter.setDestinationChooser([this](const std::string& title, const std::string&, auto chosen) {
            chosenTitle = title;
            chosen(path("shared.m4a"));
        });
    }
    void TearDown() override
    {
        // The panel was given the address of pageFrame, a member of this fixture, so it is cleared
        // while the frame still exists.
        ModalOptimizingPanel::setRoot(nullptr);
        MixerTest::TearDown();
    }
    // Runs the message loop and the main queue until `done` or the seconds have passed.
    static bool pump(const std::function<bool()>& done, double seconds)
    {
        // The queue is drained before each check, so `done` sees the effects of work posted there.
        return runUntil([&] {
            Platform::MainQueue::main().drain();
            return done();
        }, seconds);
    }
    std::string mix() const { return studio->fullMixFilePath(); }
    static void pressCancel()
    {
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_NE(ModalOptimizingPanel::view(), nullptr);
        ASSERT_NE(ModalOptimizingPanel::view()->cancelButton(), nullptr);
        ModalOptimizingPanel::view()->cancelButton()->triggerClick();
        runFor(0.05);
    }
};

TEST_F(MixExportTest, aShareMixesDownCompressesAndWritesTheCopyWhereTheUserSays)
{
    studio->play();
    ASSERT_TRUE(exporter.doExport());
    EXPECT_EQ(ModalOptimizingPanel::shownText(), "Exporting audio");
    EXPECT_TRUE(ModalOptimizingPanel::isCancellable());
    ASSERT_TRUE(pump([&] { return ModalOptimizingPanel::shownText() == "Encoding audio"; }, 60.0));
    ASSERT_TRUE(pump([&] { return !exporter.isExporting(); }, 60.0));
    EXPECT_FALSE(ModalOptimizingPanel::isShown());
    // The export stopped the transport it found playing.
    EXPECT_FALSE(studio->isPlaying());
    EXPECT_EQ(exporter.sharedPath(), path("shared.m4a"));
    EXPECT_GT(std::filesystem::file_size(path("shared.m4a")), 1000u);
    EXPECT_EQ(chosenTitle, name() + " Mix");
    // The mixdown stays in Documents under the project's name.
    EXPECT_EQ(juce::File(mix()).getFileName().toStdString(), name() + ".wav");
    EXPECT_TRUE(std::filesystem::exists(mix()));
}

TEST_F(MixExportTest, cancellingTheMixdownAnnouncesNothingAndTheNextExportRuns)
{
    // The wav must be gone beforehand, or its absence after the cancel would prove nothing.
    std::filesystem::remove(mix());
    ASSERT_TRUE(exporter.doExport());
    pressCancel();
    EXPECT_FALSE(ModalOptimizingPanel::isShown());
    EXPECT_FALSE(exporter.isExporting());
    // The condition never holds, so this waits the full second and gives a late completion the
    // chance to show itself.
    pump([] { return false; }, 1.0);
    EXPECT_FALSE(std::filesystem::exists(mix()));
    EXPECT_TRUE(exporter.sharedPath().empty());
    exporter.setExportType(ProjectExporter::Type::bounce);
    ASSERT_TRUE(exporter.doExport());
    ASSERT_TRUE(pump([&] { return !exporter.isExporting(); }, 60.0));
    EXPECT_TRUE(std::filesystem::exists(mix()));
}

TEST_F(MixExportTest, cancellingTheConversionWritesNoCopy)
{
    ASSERT_TRUE(exporter.doExport());
    // Waits for the second stage, so that the cancel hits the encoding and not the mixdown.
    ASSERT_TRUE(pump([&] { return ModalOptimizingPanel::shownText() == "Encoding audio"; }, 60.0));
    pressCancel();
    EXPECT_FALSE(exporter.isConverting());
    pump([] { return false; }, 1.0);
    EXPECT_FALSE(std::filesystem::exists(ProjectExporter::m4aPathFor(mix())));
    EXPECT_TRUE(exporter.sharedPath().empty());
    EXPECT_FALSE(std::filesystem::exists(path("shared.m4a")));
}

TEST_F(MixExportTest, mixTitlesNameTheProject)
{
    // With no project name, "My" takes its place.
    EXPECT_EQ(ProjectExporter::mixTitle(""), "My Mix");
    EXPECT_EQ(ProjectExporter::mixTitle("Demo"), "Demo Mix");
}
