#pragma once

#include "ui/kit/Idiom.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class StudioManager;
class StudioTrack;

// The studio timeline's lanes, one per track of the current project, stacked from the top: lane 0 the drum
// track, lane k (k >= 1) audio track k - 1. The main screen hosts it in its scrolling timeline and sizes it to
// the timeline's content; it builds the lanes from the studio manager's views factory, keeps their sizes in
// step with the timeline, keeps the translucent highlight of the selected lane beneath them and turns a click
// on the lanes that hits no clip into a selection, or, on the lane already selected, into its action menu.
// Main thread only.
class TrackLanesContainer final : public juce::Component
{
public:
    static constexpr float defaultLaneWidth = 200.0f;

    TrackLanesContainer(StudioManager& manager, Idiom idiom);
    ~TrackLanesContainer() override;

    // Replaces the lanes by the factory's for the current project, each 200 points wide, and empties the
    // manager's clip copy buffer; `rebuildTracks` then gives them the container's width.
    void createTracks();
    // Every lane to the container's width, its clips laid out for the current timeline scale.
    void rebuildTracks();
    // Every lane to `height`, the highlight staying with the selected lane.
    void setTracksHeight(double height);
    double getTrackHeight() const { return trackHeight; }
    double getTotalTracksHeight() const;
    // The audio lane whose band holds `y` (negative counts as 0): 1 within the drum lane's band, the last
    // lane below them all.
    int getAudioTrackByY(double y) const;

    // The highlight to the lane; an index that names no lane changes nothing.
    void selectTrack(int lane);
    // The lane under the highlight's centre; -1 when none.
    int getSelectedTrack() const;
    // The highlight to the first lane holding `point`; none holding it changes nothing.
    void updateSelectedTrackLayer(juce::Point<float> point);
    // A click at `point` (container coordinates) that hit no clip.
    void containerTouched(juce::Point<float> point);

    // "recButton" of every lane's track node off, then lane `lane`'s on, not recorded for undo.
    void armTrack(int lane);
    int getArmedTrack() const;

    // Sent on to every lane, in lane order.
    void pinchGestureStarted();
    void pinchGestureFinished();
    void updateRecordingClip();

    const std::vector<std::unique_ptr<StudioTrack>>& tracks() const { return lanes; }
    juce::Colour getSelectedTrackColor() const { return selectedTrackColor; }
    void setSelectedTrackColor(juce::Colour colour);
    const juce::Component& selectedTrackLayer() const { return highlight; }

    void mouseUp(const juce::MouseEvent& event) override;

private:
    StudioManager& manager;
    const Idiom idiom;
    double trackHeight;
    juce::Colour selectedTrackColor;
    juce::Component highlight;
    std::vector<std::unique_ptr<StudioTrack>> lanes;
};
