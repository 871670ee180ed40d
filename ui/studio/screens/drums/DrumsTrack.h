#pragma once

#include "ui/studio/screens/lanes/StudioDrumsTrack.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The drum screen's lane: the drum track's clips back to back at 10 points per beat, whatever the
// arrangement's zoom, inside the screen's scroll view. Selecting a clip (outside recording) moves the play
// position to its start, rounded to a whole beat; in loop-learning mode the first clip tapped sets the loop
// to itself and the second stretches it to include the second. It posts the drum lane's notifications. The
// drags, the edit menu and its actions are the arrangement's drum lane's. Main thread only.
class DrumsTrack final : public StudioDrumsTrack
{
public:
    static constexpr float pointsPerBeat = 10.0f;
    static constexpr float freeBeatsAtEnd = 4.0f;

    static std::shared_ptr<DrumsTrack> make(StudioManager& manager, const QN::DAW::ProjectItem& track,
                                            juce::Viewport* parentScrollView);
    explicit DrumsTrack(StudioManager& manager);

    juce::Viewport* getParentScrollView() const { return parentScrollView; }
    // Stores the scroll view; the lane then takes its height.
    void setParentScrollView(juce::Viewport* view);
    void updateClipsPositions(bool animated) override;
    void clipSelectionChanged(bool selected, StudioClip& clip) override;
    // A clip held still shows a red frame inside it until it is released or dropped.
    void clipLongPressChanged(StudioClip& clip, bool began) override;
    const juce::Component& longPressFrame() const { return clipLayerView; }
    // Asks first, then deletes every pattern; the screen hears of it as of a drag's end.
    void menuDeleteTrack() override;
    // A clip's move tells the drum screen when it starts and when the clip is dropped.
    void beginMoveTransaction(const QN::DAW::ProjectItem& clip) override;
    void endMoveTransaction(const QN::DAW::ProjectItem& clip) override;

    // On: the selection is dropped and the next clip selected starts the loop.
    void setLoopLearnMode(bool on);
    bool isLearningLoopStart() const { return learningLoopStart; }
    bool isLearningLoopEnd() const { return learningLoopEnd; }
    // Loops up to the end of the last clip; false, changing nothing, without clips.
    bool setLoopCompleteTrack();

protected:
    float getXByBeat(float beat) const override { return beat * pointsPerBeat; }
    float getBeatByX(float x) const override { return x / pointsPerBeat; }

private:
    void learnLoop(StudioClip& clip, float start, float end);

    // The red frame inside a held clip: clear, with a 2-point border.
    struct LongPressFrame final : juce::Component
    {
        void paint(juce::Graphics& g) override;
    };

    juce::Viewport* parentScrollView = nullptr;
    LongPressFrame clipLayerView;
    bool learningLoopStart = false;
    bool learningLoopEnd = false;
};
