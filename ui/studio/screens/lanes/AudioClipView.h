#pragma once

#include "ui/studio/items/AudioClipActionDelegate.h"
#include "ui/studio/screens/lanes/ClipLayer.h"
#include "ui/studio/screens/lanes/StudioClip.h"
#include "ui/studio/screens/lanes/WaveformView.h"

#include <memory>
#include <vector>

class AudioClipActionDelegate;
class StudioAudioTrack;
class StudioManager;

// The view of one audio clip on an audio lane: a vertical gradient body in the lane's clip colours (alpha 0.8
// selected, 0.6 not), a border that shows the selection, the waveform of the clip's whole file drawn from its
// peak file as a strip of about ten pieces of which the clip's bounds show the part it plays, and the clip
// layer with its handles and fades. Dragging the selected clip, or its bottom handles, goes to the clip
// editor. It follows its item: selection, position and fade changes redraw it. Main thread only.
class AudioClipView final : public StudioClip, public AudioClip
{
public:
    static constexpr int samplesPerPeak = 128;
    static constexpr int piecesPerStrip = 10;

    // A view of the clip item, bound to it.
    static std::shared_ptr<AudioClipView> make(StudioManager& manager, const QN::DAW::ProjectItem& clip);
    explicit AudioClipView(StudioManager& manager);
    ~AudioClipView() override;

    void setAudioClipDelegate(AudioClipActionDelegate* editor) { audioClipDelegate = editor; }
    const std::vector<std::unique_ptr<WaveformView>>& pieces() const { return subviewsList; }
    const juce::Component& waveformStrip() const { return wavesDisplay; }
    ClipLayer* layer() const { return clipLayer.get(); }

    void pinchGestureStarted() override;
    void pinchGestureFinished() override;
    void updateSelectionState();

    // AudioClip
    ItemWrapper& itemWrapper() override { return getItemWrapper(); }
    float getStartSample() const override { return StudioClip::getStartSample(); }
    void setStartSample(float sample) override { StudioClip::setStartSample(sample); }
    void setPinching(bool on) override;
    ViewFrame getFrame() const override;
    void setFrame(const ViewFrame& frame) override;
    int getLane() const override;
    void moveToLane(int lane) override;
    void bringToFront() override { toFront(false); }
    void setBorderColour(uint32_t argb) override;

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;

private:
    void itemPropertyChanged(const juce::Identifier& property) override;
    void handleDrag(LaneDrag::Phase phase, const juce::MouseEvent& event) override;
    void resizeDragged(LaneDrag::Phase phase, const juce::MouseEvent& event, bool left);
    ClipPanGesture gestureAt(ClipPanGesture::Phase phase, juce::Point<float> inClip);
    void forward(LaneDrag::Phase phase, const juce::MouseEvent& event,
                 void (AudioClipActionDelegate::*gesture)(const ClipPanGesture&, AudioClip&));
    StudioAudioTrack* lane() const;
    void createObjects();
    void createWaveform();
    void rebuildWaveform();
    void updateWaveContainerFrame();

    StudioManager& manager;
    AudioClipActionDelegate* audioClipDelegate = nullptr;
    std::unique_ptr<ClipLayer> clipLayer;
    std::shared_ptr<const std::vector<uint8_t>> waveData;
    std::vector<std::unique_ptr<WaveformView>> subviewsList;
    juce::Component wavesDisplay;
    juce::Rectangle<int> unresized;
    float lastClipWidth = 0.0f;
    juce::Colour border = juce::Colours::transparentBlack;
    float borderWidth = 2.0f;
};
