#pragma once

#include "platform/base/ScopedObservers.h"
#include "ui/amps/cabinet/CabParameters.h"
#include "ui/amps/cabinet/MicPreviewContainer.h"
#include "ui/amps/cabinet/MicPreviewHandle.h"
#include "ui/kit/Idiom.h"
#include "ui/kit/PanRecogniser.h"
#include "ui/kit/SectionButton.h"
#include "ui/main/bottom/BottomLevelSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class CabManager;

// The cabinet seen from above: the speaker along the top, the floor in front of it a grid in which two
// numbered handles stand for the microphones. Dragging a handle sets its microphone's horizontal place (X),
// its distance and its off-axis amount; a double click puts them back to the model's defaults. Phones also
// carry the blend. Shown and hidden by its alpha; every change goes through the core, and each one made
// here posts the cabinet's parameter-changed notification. Closed, it lets every press through. Main thread
// only.
class CabPreviewViewController final : public juce::Component
{
public:
    static constexpr int micHandleWidth = 40;
    static constexpr int fadeMs = 300;

    CabPreviewViewController(AppManager& core, const CabManager& cones, Idiom idiom);

    void open();
    void close();
    void updateMicHandles();
    void updateBlendSlider();

    // Conversions on the container's frame.
    float engineDistanceForX(double x, int cone) const;
    double xForEngineDistance(float value, int cone) const;
    float engineDistanceForY(double y) const;
    double yForEngineDistance(float distance) const;
    float engineAxisForX(double x, int mic) const;

    // The recogniser of drags on the handles, which listens to the container.
    PanRecogniser& handleRecogniser() { return handleDrag; }
    MicPreviewContainer& containerView() { return container; }
    MicPreviewHandle& handle(int mic) { return mic == 0 ? mic1 : mic2; }
    BottomLevelSlider& blendSlider() { return blend; }
    SectionButton& closeButton() { return closer; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void handleDragged(const PanRecogniser::Pan& pan);
    void handleDoubleTapped(MicPreviewHandle& handle);

    CabParameters parameters;
    const CabManager& cabManager;
    Idiom layoutIdiom;
    MicPreviewContainer container;
    juce::ImageComponent coneImage{"CabPreviewCone"};
    BottomLevelSlider blend{"CabsSliderThumb", "BottomSectionSliderTrack"};
    SectionButton closer{"CabPreviewCloseButton", 0};
    MicPreviewHandle mic1, mic2;
    PanRecogniser handleDrag{container, 2.0f};
    juce::Component::SafePointer<MicPreviewHandle> dragged;
    juce::Point<int> panStart;
    Platform::ScopedObservers observers;
};
