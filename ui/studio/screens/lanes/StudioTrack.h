#pragma once

#include "ui/studio/items/ItemWrapper.h"
#include "ui/studio/screens/lanes/FilledView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// One lane of the studio timeline: the base of the drum and audio lanes. It owns the one-point separator
// along its bottom edge, its lane index and, once the subclass binds it, the wrapper of its track node, and
// declares what every lane answers; the base does nothing in those. Held by a shared pointer, so that its
// wrapper can hold it weakly. Main thread only.
class StudioTrack : public juce::Component, public ProjectItemDelegate, public std::enable_shared_from_this<StudioTrack>
{
public:
    static constexpr juce::uint32 defaultSeparatorColour = 0xff7a0101;

    StudioTrack();
    ~StudioTrack() override;

    int getTrackIndex() const { return trackIndex; }
    void setTrackIndex(int index) { trackIndex = index; }
    // The wrapper of the lane's track node; null until the subclass binds it.
    ItemWrapper* getItemWrapper() const { return itemWrapper.get(); }
    juce::Colour getSeparatorLineColor() const { return lineView.getColour(); }
    void setSeparatorLineColor(juce::Colour colour) { lineView.setColour(colour); }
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
    // Binds the lane to its track node, the lane as the node's delegate.
    void bind(const QN::DAW::ProjectItem& track);

private:
    int trackIndex = 0;
    std::unique_ptr<ItemWrapper> itemWrapper;
    FilledView lineView{juce::Colour(defaultSeparatorColour)};
};
