#pragma once

#include "ui/studio/screens/lanes/AudioClipView.h"
#include "ui/studio/screens/lanes/ClipsLane.h"

#include <memory>
#include <utility>
#include <vector>

class AudioClipActionDelegate;
class StudioManager;
struct ClipCopyBuffer;

// The lane of one audio track: a clip view per audio clip of the track, kept in step with the project tree,
// a red overlay over the stretch being recorded on the armed track, and the clip edit menu - "Cut", "Copy",
// "Copy Track", "Paste", "Delete", "Delete Track", "Norm." and "Split" - each edit one named undo step.
// Main thread only.
class StudioAudioTrack final : public ClipsLane<AudioClipView>
{
public:
    using ClipColours = std::pair<juce::Colour, juce::Colour>; // the body's top and bottom

    static std::shared_ptr<StudioAudioTrack> make(StudioManager& manager, const QN::DAW::ProjectItem& track,
                                                  ClipCopyBuffer& copyBuffer);
    StudioAudioTrack(StudioManager& manager, ClipCopyBuffer& copyBuffer);
    ~StudioAudioTrack() override;

    void setAudioClipsActionDelegate(AudioClipActionDelegate* editor) { audioClipsActionDelegate = editor; }
    void setClipsColors(ClipColours colours) { clipsColors = colours; }
    ClipColours getClipsColors() const { return clipsColors; }
    void setSelectedBorderColor(juce::Colour colour) { selectedBorderColor = colour; }
    juce::Colour getSelectedBorderColor() const { return selectedBorderColor; }

    const juce::Component& recordingOverlay() const { return *recordingClip; }

    void createClips() override;
    void updateClipsPositions(bool animated) override;
    void updateRecordingClip() override;
    void displayActionsPopover(juce::Point<float> point) override;

    void menuCut();
    void menuCopy();
    void menuCopyTrack();
    void menuPaste();
    void menuDelete();
    void menuDeleteTrack();
    void menuNorm();
    void menuSplit();

private:
    QN::DAW::ProjectItem& trackItem() const { return *getItemWrapper()->getItem(); }
    void createClipForItem(const QN::DAW::ProjectItem& clip);
    void destroyClipForItem(const juce::ValueTree& clip);
    void itemChildAdded(const juce::ValueTree& child) override;
    void itemChildRemoved(const juce::ValueTree& child) override;
    // The one selected clip's item; null with none or several selected.
    const QN::DAW::ProjectItem* singleSelection() const;
    std::vector<LaneEditMenu::Item> offeredActions() const;
    void copyClips(std::vector<QN::DAW::ProjectItem> clips);

    ClipCopyBuffer& copyBuffer;
    AudioClipActionDelegate* audioClipsActionDelegate = nullptr;
    ClipColours clipsColors;
    juce::Colour selectedBorderColor;
    std::unique_ptr<juce::Component> recordingClip;
};
