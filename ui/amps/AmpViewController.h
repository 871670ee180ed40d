#pragma once

#include "platform/base/ScopedObservers.h"
#include "ui/kit/Idiom.h"
#include "ui/kit/PanRecogniser.h"
#include "ui/kit/Popover.h"
#include "ui/kit/SectionButton.h"
#include "ui/main/carousel/VNCarousel.h"
#include "ui/main/carousel/VNCarouselContainer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class AmpControllerBase;
class AppManager;

// The screen of the amp section: the panel of the amp the section holds, made by the amp registry, the
// carousel to pick another amp, the bypass and the request for the cabinet section, always through the core,
// following the core's notifications. Tablet: the panel fills the amp area under the bypass and the cabinet
// button, whose place the panel chooses, and the carousel is a popover of the main screen's amp selector.
// Phone: a top bar (the amp's name, bypass and plus buttons) over the panel, the carousel sliding down from
// under the bar, pulled by a handle. Main thread only.
class AmpViewController final : public juce::Component, private VNCarouselSource, private VNCarouselDelegate
{
public:
    static constexpr const char* carouselFile = "AmpCarouselsDescriptions";
    static constexpr juce::Point<float> thumbnailSize{162.0f, 60.0f};
    static constexpr juce::Point<float> selectionOffset{-2.0f, 1.0f};
    static constexpr int carouselWidth = 320;
    static constexpr int maxCarouselHeight = 480;
    static constexpr double slideSeconds = 0.4;
    // Phone: the top bar's height, the handle's first centre, how far above its closed place the container
    // starts before it opens.
    static constexpr int topBarHeight = 44;
    static constexpr int handleCentreY = 44;
    static constexpr int containerRise = 13;
    static constexpr float plusOpenTurn = juce::MathConstants<float>::pi * 0.75f;
    // Tablet: the cabinet button's centre lies this far right of the screen's centre, plus the panel's offset.
    static constexpr double cabButtonBaseOffset = 158.0;

    AmpViewController(AppManager& core, Idiom idiom);
    ~AmpViewController() override;

    Idiom idiom() const { return layoutIdiom; }
    // Tablet: the main screen's amp selector, which then opens the carousel; null lets it go.
    void setAmpSelectorButton(juce::Button* button);
    juce::Button* ampSelectorButton() const { return selector.getComponent(); }
    // The panel shown, or null while the amp has none.
    AmpControllerBase* currentAmp() const { return amp.get(); }

    // Replaces the panel by the one of the section's model and posts the amp background's update.
    void rebuildAmp();
    void bypassPressed();
    void displayCabPressed();
    // Tablet: the carousel in a popover of the selector.
    void ampSelectorPressed();
    // Phone.
    void plusPressed();
    void openCarousel();
    void closeCarousel();
    bool isCarouselOpen() const;
    // A drag on the handle as it begins: upwards closes the carousel, any other way opens it.
    void carouselHandleDragged(juce::Point<float> velocity);
    double configureCarouselContainerHeight();
    double preferredCarouselHeight() const;
    // Whether the amp in the section has a front that the tablet's amp background would hide.
    bool modelWantsBackgroundHidden() const;

    VNCarousel& carousel() { return picker; }
    VNCarouselContainer& carouselContainer() { return container; }
    Popover* carouselPopover() const { return popover.get(); }
    juce::Component& topBar() { return bar; }
    juce::TextButton& ampTitleButton() { return title; }
    SectionButton& bypassButton() { return bypass; }
    SectionButton& plusButton() { return plus; }
    SectionButton& displayCabButton() { return cabButton; }
    juce::ImageComponent& carouselHandle() { return handle; }
    // Tablet: how far right of the screen's centre the cabinet button's centre stands.
    double displayCabButtonConstant() const { return cabConstant; }

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;

private:
    int modelIndexInSection(int section) override;
    bool isModelEnabled(int model, int section) override;
    void carouselModelSelected(int model, int section) override;

    int ampModel() const;
    void setupCarousel();
    void setupViewsiPad();
    void setupViewsiPhone();
    void placePanel();
    void updateTitleButton();
    void updateBypassButton();
    void updateCarouselSelection(bool animated);
    void modelChanged(const Platform::Notification& notification);
    void modelParameterChanged(const Platform::Notification& notification);
    void layOutPhone();
    void slideCarousel(bool open, std::function<void()> done);

    AppManager& core;
    Idiom layoutIdiom;
    std::unique_ptr<AmpControllerBase> amp;
    VNCarousel picker;
    VNCarouselContainer container;
    std::function<void()> carouselCompletion;
    juce::Component::SafePointer<juce::Button> selector;
    std::unique_ptr<Popover> popover;
    juce::ImageComponent bar{"AmpTopBar"};
    juce::TextButton title;
    SectionButton bypass{"AmpBypassButton", 0};
    SectionButton plus{"AmpPlusButton", 0};
    SectionButton cabButton{"AmpCabButton", 0};
    juce::ImageComponent handle{"CarouselHandle"};
    std::unique_ptr<PanRecogniser> handleDrag;
    bool stretchesContainer = false;
    double cabConstant = cabButtonBaseOffset;
    Platform::ScopedObservers observers;
};
