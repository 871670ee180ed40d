#pragma once

#include "ui/studio/items/ItemWrapper.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace QN::DAW
{
class ProjectItem;
}

// One lane of the studio timeline: the base of the drum and audio lanes. It owns the one-point separator
// along its bottom edge, its lane index and, once the subclass binds it, the wrapper of its track node, and
// declares what every lane answers; the base does nothing in those. Main thread only.
class StudioTrack : public juce::Component
{
public:
    static constexpr juce::uint32 defaultSeparatorColour = 0xff7a0101;

    // The base ignores the item: the subclass binds it.
    explicit StudioTrack(const QN::DAW::ProjectItem* item = nullptr);
    ~StudioTrack() override;

    int getTrackIndex() const { return trackIndex; }
    void setTrackIndex(int index) { trackIndex = index; }
    ItemWrapper* getItemWrapper() const { return itemWrapper.get(); }
    juce::Colour getSeparatorLineColor() const { return separatorLineColor; }
    void setSeparatorLineColor(juce::Colour colour);
    juce::Component& getLineView() { return lineView; }

    // A clip view for each clip of the track node.
    virtual void createClips() {}
    // The clip views laid out for the current timeline scale.
    virtual void updateClipsPositions(bool /*animated*/) {}
    // Shows or grows the clip being recorded.
    virtual void updateRecordingClip() {}
    virtual void pinchGestureStarted() {}
    virtual void pinchGestureFinished() {}
    // The lane's action menu at `point` (lane coordinates).
    virtual void displayActionsPopover(juce::Point<float> /*point*/) {}

    void resized() override;

protected:
    std::unique_ptr<ItemWrapper> itemWrapper;

private:
    int trackIndex = 0;
    juce::Colour separatorLineColor{defaultSeparatorColour};
    juce::Component lineView;
};
