/*
 * Checks the rig presets kept per track, the named undo steps, the export calls and the background
 * paste of the studio manager. Presets travel between the rig, whose `amp` value stands for its
 * whole state here, and one file per track in the project's working directory. The tests save
 * under one amp value, change the rig and load again, so the value seen tells which preset was
 * applied. Undo, export and paste are followed through the notifications they post.
 */
#include "tests/ui/studio/manager/StudioTracksFixture.h"

#include "daw/Project.h"
#include "platform/base/Notifications.h"
#include "platform/base/ReplacementFile.h"
#include "tests/daw/DawTestSupport.h"
#include "ui/kit/ModalOptimizingPanel.h"

#include <filesystem>

namespace names = Platform::Notifications;

namespace IDs = QN::DAW::IDs;

using StudioManagerPresetsTest = StudioTracksTest;

TEST_F(StudioManagerPresetsTest, EachTrackKeepsItsOwnRigPreset)
{
    // The track index is part of the file name, which keeps the presets of one project apart.
    EXPECT_EQ(manager->presetPathForTrack(3), manager->state().workingDirectory + "/trackPreset3.xml");
    rig.amp = "crunch";
    manager->savePresetForTrack(1);
    rig.amp = "lead";
    manager->savePresetForTrack(2);

    manager->loadPresetForTrack(1);
    EXPECT_EQ(rig.amp, "crunch");
    manager->loadPresetForTrack(2);
    EXPECT_EQ(rig.amp, "lead");

    // A track that never had a preset takes the live rig's state as its own.
    const auto fresh = manager->presetPathForTrack(6);
    EXPECT_FALSE(std::filesystem::exists(fresh));
    manager->loadPresetForTrack(6);
    // Loading therefore also writes: the missing file is created from the rig, and the rig itself
    // stays as it was.
    EXPECT_TRUE(std::filesystem::exists(fresh));
    EXPECT_EQ(rig.amp, "lead");

    // An unreadable preset is replaced by the live rig's state too.
    ASSERT_TRUE(Platform::replaceFileContents(manager->presetPathForTrack(1), "<broken", 7));
    manager->loadPresetForTrack(1);
    EXPECT_EQ(rig.amp, "lead");
    // This load reads the file that the one before it rewrote.
    manager->loadPresetForTrack(1);
    EXPECT_EQ(rig.amp, "lead");
}

TEST_F(StudioManagerPresetsTest, ATrackWithoutEffectsTakesItsPresetAtOnce)
{
    set(2, IDs::fxButton, 0);
    set(3, IDs::fxButton, 1);
    for (int index : {2, 3, 4})
        manager->loadPresetForTrack(index);
    // The flags follow the order of the loads: track 2 has its effects off (0) and is applied
    // synchronously, tracks 3 and 4 asynchronously.
    EXPECT_EQ(rig.applyAsync, (std::vector<bool>{false, true, true}));
}

TEST_F(StudioManagerPresetsTest, WithoutAProjectNoPresetIsWritten)
{
    manager->closeProject();
    manager->savePresetForTrack(0);
    manager->loadPresetForTrack(0);
    // Without a project folder in front, the preset path would be this one in the root of the file
    // system, so a write that slipped through would show up here.
    EXPECT_FALSE(std::filesystem::exists("/trackPreset0.xml"));
    EXPECT_TRUE(rig.applyAsync.empty());
}

TEST_F(StudioManagerPresetsTest, UndoAndRedoStepThroughNamedTransactions)
{
    NotificationLog log{{names::Studio::undoAction, names::Studio::redoAction}};
    // Nothing to undo: nothing happens, nothing is told.
    EXPECT_FALSE(manager->canUndo());
    manager->undo();
    manager->redo();
    EXPECT_TRUE(log.entries.empty());

    const auto volume = track(1).getProperty(IDs::volumeFader);
    manager->beginUndoTransaction("Move Clip");
    // The last argument makes the change undoable; without it the transaction would stay empty and
    // there would be nothing to step back over.
    track(1).setProperty(IDs::volumeFader, 0.25, true);
    manager->beginUndoTransaction("Pan");
    track(1).setProperty(IDs::panSlider, 0.0, true);
    EXPECT_TRUE(manager->canUndo());

    manager->undo();
    manager->undo();
    EXPECT_EQ(track(1).getProperty(IDs::volumeFader), volume);
    EXPECT_TRUE(manager->canRedo());
    manager->redo();
    EXPECT_DOUBLE_EQ(double(track(1).getProperty(IDs::volumeFader)), 0.25);
    // Two undos and one redo. The descriptions run Pan, Move Clip, Move Clip, since undo takes the
    // newest transaction first and redo repeats the one undone last.
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(log.entries[0].name, names::Studio::undoAction.text());
    EXPECT_EQ(log.entries[0].description, "Pan");
    EXPECT_EQ(log.entries[1].description, "Move Clip");
    EXPECT_EQ(log.entries[2].name, names::Studio::redoAction.text());
    EXPECT_EQ(log.entries[2].description, "Move Clip");

    manager->closeProject();
    EXPECT_FALSE(manager->canUndo());
    EXPECT_FALSE(manager->canRedo());
    // Has to be harmless when no project, and so no undo history, is there.
    manager->beginUndoTransaction("Nothing");
}

TEST_F(StudioManagerPresetsTest, ExportsGoThroughTheExportLayer)
{
    NotificationLog log{{names::Studio::freezeStart}};
    EXPECT_EQ(manager->fullMixFilePath(), manager->projectsFolder() + "/Song.wav");
    EXPECT_FALSE(manager->fullMixExportedFileExists());
    EXPECT_TRUE(manager->exportFullMix());
    EXPECT_FLOAT_EQ(manager->freezeProgress(), 0.5f);
    manager->exportDrumTrack();
    exports->accept = false;
    manager->exportDrumTrack();
    EXPECT_FALSE(manager->copyRealTimeTrack());
    EXPECT_EQ(exports->drumExports, 1);
    // The accepted exports together announce one freezeStart, and the declined calls add none.
    EXPECT_EQ(log.entries.size(), 1u);
}

TEST_F(StudioManagerPresetsTest, PastedAudioReplacesTheTrackInTheBackground)
{
    const juce::File source(path("take.wav"));
    juce::AudioBuffer<float> audio(1, 4410);
    audio.clear();
    // One sample of 0.5 in 0.1 s of audio keeps the file from being pure silence.
    audio.setSample(0, 10, 0.5f);
    ASSERT_TRUE(writeWavFile(source, audio, 44100.0, 16));
    ASSERT_TRUE(manager->copyFileToPasteboard(source.getFullPathName().toStdString()));
    ASSERT_TRUE(manager->pasteBoardHasAudioItems());
    NotificationLog log{{names::Studio::pasteOperationComplete}};

    manager->pasteAudioOnTrack(2);
    EXPECT_EQ(ModalOptimizingPanel::shownText(), "Pasting Audio");
    // The paste finishes through the main queue, so the panel goes away only if the queue is
    // drained here; merely waiting would hang.
    while (ModalOptimizingPanel::isShown())
        drainMainQueue();
    ASSERT_EQ(track(2).getNumChildren(), 1);
    EXPECT_TRUE(track(2).getChild(0).hasType(IDs::AUDIOCLIP));
    EXPECT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(QN::DAW::Engine::getInstance()->getProject()->getUndoManager()->getUndoDescription(),
              "Paste Audio");
}
