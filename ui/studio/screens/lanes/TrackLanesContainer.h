#pragma once

#include "ui/kit/Idiom.h"
#include "ui/studio/items/AudioClipArrangement.h"
#include "ui/studio/items/VNStudioAudioClipActionManager.h"
#include "ui/studio/screens/lanes/ClipCopyBuffer.h"
#include "ui/studio/screens/lanes/FilledView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class StudioManager;
class StudioTrack;

// The studio timeline's lanes, one per track of the current project, stacked from the top: lane 0 the drum
// track, lane k (k >= 1) audio track k - 1. The main screen hosts it in its scrolling timeline and sizes it to
// the timeline's content; it builds the lanes, keeps their sizes in step with the timeline, keeps the
// translucent highlight of the selected lane beneath them and turns a click on the lanes that hits no clip
// into a selection, or, on the lane already selected, into its action menu. It is also what the audio clip
// editor works on, and it keeps the clip copy buffer. Main thread only.
class TrackLanesContainer final : public juce::Component, private AudioClipArrangement
{
public:
    static constexpr int defaultLaneWidth = 200;
    // Red 1, green 243/255, blue 26/255 at alpha 0.25.
    static constexpr juce::uint32 defaultSelectedTrackColour = 0x40fff31a;

    TrackLanesContainer(StudioManager& manager, Idiom idiom);
    ~TrackLanesContainer() override;

    // Replaces the lanes by the current project's, each 200 points wide, and empties the clip copy buffer;
    // `rebuildTracks` then gives them the container's width.
    void createTracks();
    // Every lane to the container's width, its clips laid out for the current timeline scale.
    void rebuildTracks();
    // Every lane to `height`, the highlight staying with the selected lane.
    void setTracksHeight(double height);
    double getTrackHeight() const { return trackHeight; }
    double getTotalTracksHeight() const;
    // The audio lane whose band holds `y` (negative counts as 0): 1 within the drum lane's band, the last
    // lane below them all.
    int getAudioTrackByY(double y) const override;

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

    const std::vector<std::shared_ptr<StudioTrack>>& tracks() const { return lanes; }
    ClipCopyBuffer& copyBuffer() { return clipCopies; }
    juce::Colour getSelectedTrackColor() const { return highlight.getColour(); }
    void setSelectedTrackColor(juce::Colour colour) { highlight.setColour(colour); }
    const juce::Component& selectedTrackLayer() const { return highlight; }

    void mouseUp(const juce::MouseEvent& event) override;

private:
    // AudioClipArrangement
    bool isPlaying() const override;
    void disableAutoScroll(bool off) override;
    float getSnappedSampleByX(float x) const override;
    float getXBySample(float sample) const override;
    float getSampleByX(float x) const override;
    float getSnappedSample(float sample) const override;
    void beginUndoTransaction(const juce::String& name) override;
    bool hasScrollView() const override;
    bool isScrollTracking() const override;
    void hideEditMenu() override;
    int getNumLanes() const override { return int(lanes.size()); }
    double getLaneY(int lane) const override;
    QN::DAW::ProjectItem getLaneItem(int lane) const override;

    StudioManager& manager;
    const Idiom idiom;
    double trackHeight;
    FilledView highlight{juce::Colour(defaultSelectedTrackColour)};
    ClipCopyBuffer clipCopies;
    VNStudioAudioClipActionManager clipEditor{*this};
    std::vector<std::shared_ptr<StudioTrack>> lanes;
};
