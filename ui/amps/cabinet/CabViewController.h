#pragma once

#include "platform/base/ScopedObservers.h"
#include "ui/amps/cabinet/CabManager.h"
#include "ui/amps/cabinet/CabParameters.h"
#include "ui/amps/cabinet/CabPreviewViewController.h"
#include "ui/amps/cabinet/MicStand.h"
#include "ui/kit/Idiom.h"
#include "ui/kit/PanRecogniser.h"
#include "ui/kit/Popover.h"
#include "ui/kit/SectionButton.h"
#include "ui/main/bottom/BottomLevelSlider.h"
#include "ui/main/carousel/VNCarousel.h"
#include "ui/main/carousel/VNCarouselContainer.h"
#include "ui/main/controls/UXKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>

class AppManager;

// The screen of the cab section: the cabinet's picture with a microphone on a stand in front of each of its
// two cones. The musician picks the cabinet and the microphones from carousels, drags a stand sideways to
// move its capsule across the cone and up or down to change its distance, blends the microphones, bypasses
// the section, sets the tweeter of the cabinet that has one, lets the cabinet follow the amp, and opens the
// preview from above. Everything it shows is read from the cab section through the core at each refresh,
// and everything it changes goes through the core. Tablet: the carousels are popovers of the main screen's
// cabinet selector and of the microphone selectors. Phone: a bar of title buttons over the cabinet, the
// carousels sliding down from under it. Main thread only.
class CabViewController final : public juce::Component, private VNCarouselSource, private VNCarouselDelegate
{
public:
    static constexpr const char* cabCarouselFile = "CabCarouselsDescriptions";
    static constexpr const char* micCarouselFile = "MicCarouselsDescriptions";
    // The carousels' sections: the cabinet, and the microphone carousel editing mic 1 or mic 2.
    static constexpr int cabSection = 5, mic1Section = 9, mic2Section = 10;
    static constexpr float minMicValue = 0.97f;
    // The finger's vertical travel per unit of the stand's distance scale.
    static constexpr float zAxisTravel = 4096.0f;
    static constexpr int carouselWidth = 320, maxCarouselHeight = 480, topBarHeight = 44;
    static constexpr double slideSeconds = 0.4;
    static constexpr float plusOpenTurn = juce::MathConstants<float>::pi * 0.75f;

    CabViewController(AppManager& core, Idiom idiom);
    ~CabViewController() override;

    Idiom idiom() const { return layoutIdiom; }
    // Tablet: the main screen's cabinet selector, which then opens the cabinet carousel; null lets it go.
    void setCabSelectorButton(juce::Button* button);

    // The refreshes.
    void refresh();
    void presetChangedObserver();
    void rebuildCab();
    void rebuildMics();
    void updateStands();
    void updateStand(MicStand& stand);
    void updateTitleButtons();
    void updateBypassAndBlend();
    void updateMatchButton();
    void updateCabinetAccessories(bool enabled);

    // The actions.
    void bypassPressed();
    void matchCabPressed();
    void cabPreviewButtonPressed();
    void ampButtonPressed();
    void cabSelectorPressed();
    void micButtonPressed(juce::Button& sender);
    void plusPressed();
    void titleButtonPressed(juce::Button& sender);
    void openCarousel(bool animated);
    void closeCarousel();
    bool isCarouselOpen() const;
    void carouselHandleDragged(juce::Point<float> velocity);
    void displayTipsIfNecessary();

    // A drag of a stand as its recogniser reports it, the press on the stand given.
    void standMoved(MicStand& stand, const PanRecogniser::Pan& pan);

    // The recogniser of drags on the stands, which listens to the whole screen.
    PanRecogniser& standRecogniser() { return *standDrag; }
    const CabManager& cabManager() const { return cones; }
    CabPreviewViewController& previewController() { return preview; }
    juce::ImageComponent& cabImage() { return cabinet; }
    MicStand& leftStand() { return left; }
    MicStand& rightStand() { return right; }
    juce::TextButton& leftMicSelectorButton() { return leftMicSelector; }
    juce::TextButton& rightMicSelectorButton() { return rightMicSelector; }
    juce::TextButton& cabTitleButton() { return cabTitle; }
    juce::TextButton& leftMicTitleButton() { return leftMicTitle; }
    juce::TextButton& rightMicTitleButton() { return rightMicTitle; }
    BottomLevelSlider& micBlendSlider() { return blendSlider; }
    juce::Component& micBlendView() { return blendView; }
    juce::Component& highLevelView() { return tweeterView; }
    UXKnob& highLevelKnob() { return tweeterKnob; }
    BottomLevelSlider& highLevelSlider() { return tweeterSlider; }
    juce::Component& topBar() { return bar; }
    SectionButton& bypassButton() { return bypass; }
    SectionButton& plusButton() { return plus; }
    SectionButton& cabPreviewButton() { return previewButton; }
    SectionButton& matchCabButton() { return matchButton; }
    SectionButton& ampButton() { return amp; }
    VNCarousel& carousel() { return cabPicker; }
    VNCarousel& micCarousel() { return micPicker; }
    VNCarouselContainer& carouselContainer() { return cabContainer; }
    VNCarouselContainer& micCarouselContainer() { return micContainer; }
    juce::ImageComponent& carouselHandle() { return handle; }
    Popover* carouselPopover() const { return popover.get(); }

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;

private:
    int modelIndexInSection(int section) override;
    bool isModelEnabled(int, int) override { return true; }
    void carouselModelSelected(int model, int section) override;

    int cabinetModel() const;
    void pickCabinet(int model);
    void setupCarousels();
    void setupViews();
    void setupViewsiPad();
    void setupViewsiPhone();
    void layOutTablet();
    void layOutPhone();
    static void styleTitle(juce::TextButton& button);
    void updateCabManager();
    void parseCapsuleConfig(MicStand& stand, bool condenser);
    bool isLeft(const MicStand& stand) const { return &stand == &left; }
    void moveStandOnZAxis(MicStand& stand, juce::Point<double> point);
    void moveStandSideways(MicStand& stand, juce::Point<double> finger, bool onMic);
    // Between the screen's coordinates and the cabinet picture's.
    juce::Point<double> toPicture(juce::Point<float> screenPoint) const;
    double pictureX() const { return cabinet.getX(); }
    void presentPopover(VNCarousel& picker, juce::Button& sender, int height);
    void updateCarouselSelection();
    void showDrawer(bool open, bool animated);
    void cabPreviewClosedNotificationObserver();

    AppManager& core;
    CabParameters parameters;
    Idiom layoutIdiom;
    CabManager cones;
    CabPreviewViewController preview;
    juce::ImageComponent cabinet{"CabImage"};
    MicStand left, right;
    std::unique_ptr<PanRecogniser> standDrag;
    juce::Component::SafePointer<MicStand> draggedStand;
    juce::ImageComponent bar{"AmpTopBar"};
    SectionButton bypass{"CabBypassButton", 0};
    SectionButton plus{"CabPlusButton", 0};
    SectionButton previewButton{"CabPreviewButton", 0};
    SectionButton matchButton{"MatchCabButton", 0};
    SectionButton amp{"CabAmpButton", 0};
    juce::TextButton leftMicSelector, rightMicSelector, cabTitle, leftMicTitle, rightMicTitle;
    juce::Component blendView, tweeterView;
    juce::ImageComponent blendBackground{"CabBlendBackground"};
    juce::Label blendCaption, tweeterCaption;
    BottomLevelSlider blendSlider;
    UXKnob tweeterKnob;
    BottomLevelSlider tweeterSlider;
    VNCarousel cabPicker, micPicker;
    VNCarouselContainer cabContainer, micContainer;
    juce::ImageComponent handle{"CarouselHandle"};
    std::unique_ptr<PanRecogniser> handleDrag;
    std::function<void()> carouselCompletion;
    juce::Component::SafePointer<juce::Button> cabSelector;
    std::unique_ptr<Popover> popover;
    // The drag of a stand: its direction, whether it began on the microphone, where it began, the capsule's
    // x and the stand's distance then.
    bool standIsMovingHorizontally = false, isDraggingMic = false;
    juce::Point<double> standPanPoint;
    double capsulePanX = 0.0;
    float lastMicValue = 1.0f;
    Platform::ScopedObservers observers;
};
