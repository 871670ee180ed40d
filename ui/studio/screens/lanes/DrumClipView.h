#pragma once

#include "ui/studio/screens/lanes/StudioClip.h"

#include <functional>
#include <memory>

// The view of one drum pattern clip on the drum lane: a box captioned with its pattern's name (and its fills
// and cymbal), outlined brighter while selected. The captions hide when the lane is zoomed out too far.
// Dragging the selected clip goes to `onDrag` with the pointer in the lane. Main thread only.
class DrumClipView final : public StudioClip
{
public:
    static std::shared_ptr<DrumClipView> make(const QN::DAW::ProjectItem& clip);

    std::function<void(LaneDrag::Phase, juce::Point<float>)> onDrag;
    void hideLabels(bool hide);
    bool labelsHidden() const { return hidden; }
    // The clip's start and end beats when no gap is open, kept through a drag of the lane.
    float startBeat = 0.0f;
    float endBeat = 0.0f;

    void paint(juce::Graphics& g) override;

private:
    void itemPropertyChanged(const juce::Identifier& property) override;
    void handleDrag(LaneDrag::Phase phase, const juce::MouseEvent& event) override;

    bool hidden = false;
};
