#pragma once

// The timeline's lanes on a new project "Song" (the drum track and eight audio tracks) of a fresh studio
// manager, its timeline 100 samples a point wide, with clips of real audio files placed on the tracks.
#include "daw/DawIdentifiers.h"
#include "daw/Project.h"
#include "tests/daw/DawTestSupport.h"
#include "tests/ui/kit/SyntheticPointer.h"
#include "tests/ui/studio/manager/StudioTracksFixture.h"
#include "ui/studio/screens/lanes/StudioAudioTrack.h"
#include "ui/studio/screens/lanes/StudioDrumsTrack.h"
#include "ui/studio/screens/lanes/TrackLanesContainer.h"
#include "ui/studio/timeline/TimelineScrollView.h"

#include <memory>

class LanesTest : public StudioTracksTest
{
protected:
    static constexpr float samplesPerPoint = 100.0f;

    // The timeline the main screen would host the lanes in: as wide as the lanes' container.
    struct Timeline final : TimelineScrollView
    {
        const juce::Component* content = nullptr;
        double getContentWidth() const override { return content->getWidth(); }
        bool isTracking() const override { return false; }
    };

    Timeline timeline;
    std::unique_ptr<TrackLanesContainer> lanes;

    void SetUp() override
    {
        StudioTracksTest::SetUp();
        manager->setGridActive(false);
        makeLanes(Idiom::tablet);
    }
    void TearDown() override
    {
        lanes.reset();
        StudioTracksTest::TearDown();
    }

    void makeLanes(Idiom idiom)
    {
        lanes = std::make_unique<TrackLanesContainer>(*manager, idiom);
        lanes->setVisible(true);
        timeline.content = lanes.get();
        manager->assignScrollView(&timeline);
        const float samples = manager->state().projectDuration * manager->getProjectSampleRate();
        lanes->setSize(int(samples / samplesPerPoint), 600);
        lanes->createTracks();
        lanes->rebuildTracks();
    }

    static QN::DAW::Project& project() { return *track(0).getProject(); }
    StudioAudioTrack& audioLane(int audioTrack) const
    {
        return dynamic_cast<StudioAudioTrack&>(*lanes->tracks()[size_t(audioTrack + 1)]);
    }
    StudioDrumsTrack& drumLane() const { return dynamic_cast<StudioDrumsTrack&>(*lanes->tracks()[0]); }

    // A clip of a new WAV file on the audio track: `seconds` of a sine at `level`, silent from `silentFrom`
    // seconds on, placed at `start`.
    QN::DAW::ProjectItem addClip(int audioTrack, juce::int64 start, double seconds = 2.0, float level = 0.5f,
                                 const juce::String& name = "Take 1.wav", double silentFrom = 1e9)
    {
        const auto file = project().getAudioFolder().getChildFile(name);
        juce::AudioBuffer<float> audio(1, int(seconds * 44100.0));
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample(0, i, double(i) < silentFrom * 44100.0 ? level * std::sin(float(i) * 0.05f) : 0.0f);
        EXPECT_TRUE(project().getAudioFolder().createDirectory());
        EXPECT_TRUE(writeWavFile(file, audio, 44100.0, 16));
        auto clip = QN::DAW::createProjectItem(&project(), QN::DAW::IDs::AUDIOCLIP, "AudioClip");
        EXPECT_TRUE(QN::DAW::setupAudioClipFromFile(clip, file, start));
        clip.setProperty(QN::DAW::IDs::clipId, project().getNextClipId(), false);
        auto parent = track(audioTrack);
        parent.addChild(clip, -1, false);
        project().getUndoManager()->clearUndoHistory();
        return clip;
    }

    // The clip view of an item on its audio lane.
    AudioClipView& viewOf(int audioTrack, const QN::DAW::ProjectItem& clip) const
    {
        for (const auto& view : audioLane(audioTrack).clips())
            if (view->item().getValueTree() == clip.getValueTree()) return *view;
        throw std::runtime_error("no view for the clip");
    }

    // A user's pointer on the lanes.
    SyntheticPointer finger() const { return SyntheticPointer(*lanes); }
    // A point of a view in the lanes' container.
    juce::Point<float> inLanes(const juce::Component& view, juce::Point<float> point) const
    {
        return lanes->getLocalPoint(&view, point);
    }

    // The node and everything below it as the project file holds it, but for two marks the engine writes
    // on clips outside the undo history: the new id a punch gives a clip and the flip that tells the engine
    // to reload a cut clip; an undone edit keeps both.
    static juce::String treeOf(const QN::DAW::ProjectItem& item)
    {
        auto copy = item.getValueTree().createCopy();
        for (int i = 0; i < copy.getNumChildren(); ++i)
            for (const auto& mark : {QN::DAW::IDs::clipId, QN::DAW::IDs::updateAction})
                copy.getChild(i).removeProperty(mark, nullptr);
        return copy.toXmlString();
    }
    static void runMessages(double seconds)
    {
        runUntil([] { return false; }, seconds);
    }
};
