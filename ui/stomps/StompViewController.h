#pragma once

#include "dsp/engine/ParameterRef.h"
#include "platform/base/ScopedObservers.h"
#include "ui/kit/Idiom.h"
#include "ui/kit/PageControl.h"
#include "ui/kit/PagingViewport.h"
#include "ui/kit/PanRecogniser.h"
#include "ui/kit/Popover.h"
#include "ui/kit/SectionButton.h"
#include "ui/main/carousel/VNCarousel.h"
#include "ui/main/carousel/VNCarouselContainer.h"
#include "ui/stomps/StompChain.h"
#include "ui/stomps/StompSelectorButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

class AppManager;
class StompControllerBase;
class StompViewControllerDataSource;

// The pedalboard: one pedal panel for each rig section of its run, made by name from the class its data
// source gives for the section's model, where the musician chooses (the carousel), bypasses, removes and
// reorders the effects of those sections, always through the core, and follows the core's notifications.
// Tablet: the panels side by side in quarters under a top bar of slot selectors, the carousel a popover of
// the tapped selector, a panel dragged sideways to reorder and flicked up to remove. Phone: one panel a page
// of a paging view under the chain preview, the carousel sliding down under the chain. Main thread only.
class StompViewController : public juce::Component,
                            private VNCarouselSource,
                            private VNCarouselDelegate,
                            private StompChainSource,
                            private StompChainDelegate
{
public:
    static constexpr int emptyStompModel = 11;
    static constexpr int stompWidth = 258;
    static constexpr int stompHeight = 360;
    // Tablet: the panels' top, under the top bar; the post-effect button's place before a panel's offset.
    static constexpr int tabletStompTop = 27;
    static constexpr int postFxButtonBaseOffset = 221;
    // The post-effect and feedback-killer buttons: tabs at the right and left edges, the post-effect one's top
    // before a panel's offset.
    static constexpr int edgeButtonWidth = 24;
    static constexpr int edgeButtonHeight = 64;
    static constexpr int postFxTop = 150;
    // A flick up faster than this (points per second) removes a panel.
    static constexpr float flickUpVelocity = 400.0f;
    static constexpr double tabletSlideSeconds = 0.4;
    static constexpr double settleSeconds = 0.2;
    static constexpr double chainSeconds = 0.4;
    static constexpr int tabletCarouselWidth = 320;
    static constexpr int tabletCarouselMaxHeight = 480;
    // Phone: the handle's centre under a closed chain, the panels' drop below the paging view's bottom.
    static constexpr int phoneHandleCentreY = 44;
    static constexpr int phoneStompDrop = 5;

    // `sections` is the run the screen controls, in slot order; the screen treats them as consecutive. On the
    // tablet `firstStompXOffset` moves the panels and their selectors right.
    StompViewController(AppManager& core, const StompViewControllerDataSource& dataSource, Idiom idiom,
                        std::vector<Section> sections, std::string carouselConfigFileName = "StompCarouselsDescriptions",
                        int firstStompXOffset = 0);
    ~StompViewController() override;

    const std::vector<Section>& controlledSections() const { return sections; }
    const std::string& carouselConfigFileName() const { return carouselFile; }
    Idiom idiom() const { return layoutIdiom; }

    // The panel of a slot (null while the slot has none), the selected slot and its rig section.
    StompControllerBase* stomp(int slot) const;
    int currentSection() const { return current; }
    Section currentEngineSection() const;
    // The name a section's model is shown by: its carousel name in capitals, "EMPTY" without one.
    std::string stompDisplayName(Section section) const;

    // Builds every slot's panel anew from the models the sections hold.
    void rebuildStomps();
    void bypassPressed();
    void postFXPressed();
    void feedKillPressed();

    // Tablet.
    void stompSelectorPressed(int slot);
    int indexUnderPoint(int x) const;
    Popover* carouselPopover() const { return popover.get(); }
    StompSelectorButton& selector(int slot) { return *selectors[size_t(slot)]; }
    PanRecogniser* panelDrag(int slot) const;
    bool isReordering() const { return reorderStarted; }
    // Phone.
    void plusPressed();
    void openChain();
    void closeChain();
    void openCarousel();
    void closeCarousel();
    bool isCarouselOpen() const override;
    void carouselHandleDragged(juce::Point<float> velocity);
    double configureCarouselContainerHeight();

    VNCarousel& carousel() { return picker; }
    VNCarouselContainer& carouselContainer() { return container; }
    StompChain& stompChain() { return chain; }
    PagingViewport& scrollView() { return pages; }
    PageControl& pageControl() { return dots; }
    const juce::Label& stompTitle() const { return title; }
    SectionButton& bypassButton() { return bypass; }
    SectionButton& plusButton() { return plus; }
    SectionButton& postFXButton() { return postFx; }
    SectionButton& feedKillButton() { return feedKill; }
    juce::Component& topBar() { return bar; }
    juce::ImageComponent& carouselHandle() { return handle; }
    // Where the post-effect button stands: its offset as the last panel asks for it.
    double postFXButtonOffset() const { return postFxOffset; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    int modelIndexInSection(int section) override;
    bool isModelEnabled(int model, int section) override;
    void carouselModelSelected(int model, int section) override;
    std::string thumbnailNameForModel(int model, Section section) const override;
    void stompChainRemovedStompInSection(Section section) override;

    int slotOf(Section section) const;
    void createStomp(int model, int slot, Section section);
    void releaseStomp(int slot);
    void modelChanged(const Platform::Notification& notification);
    void modelSwapped();
    void modelParameterChanged(const Platform::Notification& notification);
    void stompIndexChanged(const Platform::Notification& notification);
    void updateTitleButton();
    void updateBypassButton();
    void updateCarouselSelection(bool animated);
    void updatePostFXButtonConstraint();
    void updateStompsChainPreview();
    void setupCarousel();
    void addObservers();
    void bringButtonsToFront();
    // The post-effect button at its offset: on the right edge, lower by as much as the offset grew.
    juce::Rectangle<int> postFxFrame() const;

    // Tablet layout and gestures.
    void setupViewsiPad();
    void placeTabletStomp(int slot);
    void updateStompsPositionsPad();
    void deselectSelectors();
    double preferredCarouselHeight() const;
    void stompContainerDraggedPad(StompControllerBase& dragged, const PanRecogniser::Pan& pan);
    void dragBegan(StompControllerBase& dragged, const PanRecogniser::Pan& pan);
    void dragChanged(StompControllerBase& dragged, const PanRecogniser::Pan& pan);
    void dragEnded(StompControllerBase& dragged);
    void updateOtherStompsPositions(const StompControllerBase& dragged);
    void updateCurrentStompPositions();
    int stompCentreX(int slot) const;
    // Phone layout and gestures.
    void setupViewsiPhone();
    void placePhoneStomp(int slot);
    void mouseDown(const juce::MouseEvent& event) override;
    void updateStompsPositionsPhone();
    void pageChanged(int page);
    void moveChainAndCarousel(bool carouselShown, std::function<void()> done);
    void layOutPhoneButtons();

    AppManager& core;
    const StompViewControllerDataSource& dataSource;
    Idiom layoutIdiom;
    std::vector<Section> sections;
    std::string carouselFile;
    int firstStompX;
    std::vector<std::unique_ptr<StompControllerBase>> stomps;
    int current = 0;
    double postFxOffset = postFxButtonBaseOffset;
    VNCarousel picker;
    SectionButton postFx{"PedalboardPostFxButton", 0};
    SectionButton feedKill{"PedalboardFeedKillButton", 0};
    Platform::ScopedObservers observers;

    // Tablet.
    juce::ImageComponent bar{"PedalboardTopBar"};
    std::array<std::unique_ptr<StompSelectorButton>, 4> selectors;
    std::unique_ptr<Popover> popover;
    std::vector<std::unique_ptr<PanRecogniser>> panelDrags;
    float originalReorderX = 0.0f;
    int originalReorderIndex = 0;
    bool reorderStarted = false;
    // The panel a drag is on (the other panels' drags wait), and whether its drag was refused at its start.
    juce::Component::SafePointer<StompControllerBase> draggedPanel;
    bool dragRefused = false;
    // Phone.
    StompChain chain;
    PagingViewport pages;
    juce::Component pagesContent;
    PageControl dots;
    juce::Label title;
    juce::ImageButton titleButton;
    SectionButton bypass{"PedalboardBypassButton", 0};
    SectionButton plus{"PedalboardPlusButton", 0};
    juce::ImageComponent handle{"CarouselHandle"};
    std::unique_ptr<PanRecogniser> handleDrag;
    VNCarouselContainer container;
};
