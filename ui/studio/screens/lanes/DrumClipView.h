#pragma once

#include "ui/studio/screens/lanes/DrumFillView.h"
#include "ui/studio/screens/lanes/StudioClip.h"

#include <functional>
#include <memory>

// The view of one drum pattern clip, on the arrangement's drum lane and on the drum screen's lane: its main
// pattern and its pre- and post-fill as up to three captioned panels (the main pattern alone, main and one
// fill side by side, or the two fills), the cymbal mark on the panel that starts the clip, and its selection
// (orange while selected, captions turning black). It follows its item's properties. Dragging the selected
// clip goes to `onDrag`, dragging a fill panel (selected or not) to `onFillDrag`, both with the pointer in the
// lane. Main thread only.
class DrumClipView final : public StudioClip
{
public:
    static std::shared_ptr<DrumClipView> make(const QN::DAW::ProjectItem& clip);
    DrumClipView();

    std::function<void(LaneDrag::Phase, juce::Point<float>)> onDrag;
    std::function<void(LaneDrag::Phase, bool preFill, juce::Point<float>)> onFillDrag;
    void hideLabels(bool hide);
    bool labelsHidden() const { return hidden; }
    // The clip's start and end beats when no gap is open, kept through a drag of the lane.
    float startBeat = 0.0f;
    float endBeat = 0.0f;

    DrumFillView mainView, preFillView, postFillView;

    void updateSelectionState();
    void updateCymbalState();
    // Ordering by start beat: 1 when this clip starts later than `other`, -1 earlier, 0 at the same beat.
    int compare(const DrumClipView& other) const;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void itemPropertyChanged(const juce::Identifier& property) override;
    void handleDrag(LaneDrag::Phase phase, const juce::MouseEvent& event) override;
    void updateFillView(DrumFillView& panel, const juce::Identifier& property);
    void updateAll();
    juce::Point<float> inLane(const juce::MouseEvent& event) const;

    bool hidden = false;
};
