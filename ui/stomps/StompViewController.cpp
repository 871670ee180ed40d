/*
 * Runs the pedalboard screen: one panel per controlled section, together with the model carousel,
 * the chain preview and the bypass and post-effect buttons. Choosing a model only asks the core
 * for it; the core's model notification then rebuilds the slot's panel and refreshes everything
 * derived from it. Slots index `sections` and `stomps` alike, and `current` is the slot that the
 * title, bypass button and carousel refer to. Tablet and phone share this flow but differ in
 * placement and in the notifications they observe.
 */
#include "ui/stomps/StompViewController.h"

#include "app/core/AppManager.h"
#include "dsp/engine/ModelFactories.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/kit/QNTooltips.h"
#include "ui/kit/ViewAnimation.h"
#include "ui/stomps/StompControllerBase.h"
#include "ui/stomps/StompPanelClasses.h"
#include "ui/stomps/StompViewControllerDataSource.h"

#include <algorithm>

namespace names = Platform::Notifications;

StompViewController::StompViewController(AppManager& app, const StompViewControllerDataSource& source, Idiom idiom,
                                         std::vector<Section> controlled, std::string carouselConfigFileName,
                                         int firstStompXOffset)
    : core(app), dataSource(source), layoutIdiom(idiom), sections(std::move(controlled)),
      carouselFile(std::move(carouselConfigFileName)), firstStompX(firstStompXOffset)
{
    // One entry per section from the start, so a slot valid for `sections` is valid here too. At
    // least one section is required: `sections.front()` is read just below and in
    // `currentEngineSection`.
    stomps.resize(sections.size());
    picker.source = this;
    picker.delegate = this;
    const AppManager::Size thumbnail = core.carouselThumbnailSizeForSection(sections.front());
    picker.setThumbnailSize({float(thumbnail.width), float(thumbnail.height)});
    setupCarousel();
    postFx.onClick = [this] { postFXPressed(); };
    feedKill.onClick = [this] { feedKillPressed(); };
    addAndMakeVisible(postFx);
    addChildComponent(feedKill);
    // Setting the bounds already calls `resized`, so the position code runs once before the
    // idiom's views are set up and has to cope with that.
    setBounds(idiom == Idiom::tablet ? juce::Rectangle<int>(1024, 390) : juce::Rectangle<int>(320, 418));
    if (idiom == Idiom::tablet)
        setupViewsiPad();
    else
        setupViewsiPhone();
    updateCarouselSelection(false);
    updateTitleButton();
    updateBypassButton();
    updateStompsChainPreview();
    addObservers();
}

StompViewController::~StompViewController()
{
    // The popover goes first, while the panels and the core reference it may use are still there.
    // Releasing each slot then stops the panels' observers before the panels are destroyed with
    // `stomps`.
    popover.reset();
    for (int slot = 0; slot < int(stomps.size()); ++slot)
        releaseStomp(slot);
}

StompControllerBase* StompViewController::stomp(int slot) const
{
    return slot >= 0 && slot < int(stomps.size()) ? stomps[size_t(slot)].get() : nullptr;
}

Section StompViewController::currentEngineSection() const
{
    // Adds the slot to the first section's index, so the controlled sections have to be
    // consecutive: with a first index of 2 and `current` at 1 the result is section 3.
    return Section(index(sections.front()) + current);
}

int StompViewController::slotOf(Section section) const
{
    const auto found = std::find(sections.begin(), sections.end(), section);
    return found == sections.end() ? -1 : int(found - sections.begin());
}

std::string StompViewController::stompDisplayName(Section section) const
{
    const int model = core.section(section).model().index;
    if (model < 0) return "EMPTY";
    const std::string name = VNCarousel::modelNameForModelIndex(model, carouselFile);
    return name.empty() ? "EMPTY" : juce::String(name).toUpperCase().toStdString();
}

// The old panel leaves the screen and stops observing; without a class for the model the slot keeps it,
// off screen, and the section shows no panel.
void StompViewController::createStomp(int model, int slot, Section section)
{
    releaseStomp(slot);
    std::unique_ptr<StompControllerBase> panel =
        makeStompPanel(dataSource.stompViewControllerClassNameForModelId(model));
    if (!panel) return;
    // The section and core come first because loading the view reads them, and the size comes
    // before loading so that controls are placed against real bounds. The old panel is destroyed
    // only by the assignment that follows.
    panel->setup(section, core);
    panel->setSize(stompWidth, stompHeight);
    panel->viewDidLoad();
    stomps[size_t(slot)] = std::move(panel);
    if (layoutIdiom == Idiom::tablet)
        placeTabletStomp(slot);
    else
        placePhoneStomp(slot);
}

// Detaches a panel without destroying it: `stomps` still owns it until another replaces it.
void StompViewController::releaseStomp(int slot)
{
    StompControllerBase* old = stomps[size_t(slot)].get();
    if (!old) return;
    if (size_t(slot) < panelDrags.size()) panelDrags[size_t(slot)].reset();
    // If the panel is the one being dragged, the drag ends here. The drag flags are cleared and
    // all panels accept clicks again, so that none stays unresponsive after a drag that can no
    // longer finish.
    if (draggedPanel.getComponent() == old)
    {
        draggedPanel = nullptr;
        reorderStarted = dragRefused = false;
        for (auto& panel : stomps)
            if (panel) panel->setInterceptsMouseClicks(true, true);
    }
    if (auto* parent = old->getParentComponent()) parent->removeChildComponent(old);
    old->removeObservers();
}

void StompViewController::rebuildStomps()
{
    for (int slot = 0; slot < int(sections.size()); ++slot)
    {
        const Section section = sections[size_t(slot)];
        const int model = core.section(section).model().index;
        // A section that holds no model is passed over and its slot left unchanged.
        if (model < 0) continue;
        createStomp(model, slot, section);
        updateTitleButton();
    }
    // The base's set-up fills in values but no binding tints, so the refresh waits until all the
    // new panels are observing.
    core.midiManager().refreshAutomations();
    bringButtonsToFront();
    updatePostFXButtonConstraint();
}

void StompViewController::bringButtonsToFront()
{
    // Called after panels are added, since a newer child could cover the buttons. `postFx` is
    // raised last and ends on top.
    feedKill.toFront(false);
    postFx.toFront(false);
}

void StompViewController::addObservers()
{
    observers.observe(names::Core::modelChanged, this, &StompViewController::modelChanged);
    observers.observe(names::Core::modelSwapped, this, &StompViewController::modelSwapped);
    // The tablet needs only the two model notifications; the rest concern the phone's single
    // visible stomp, its carousel and its chain.
    if (layoutIdiom == Idiom::tablet) return;
    observers.observe(names::Engine::modelParameterChanged, this, &StompViewController::modelParameterChanged);
    observers.observe(names::Stomps::visibleSectionChanged, this, &StompViewController::stompIndexChanged);
    observers.observe(names::Stomps::openCarousel, this, &StompViewController::openCarousel);
    observers.observe(names::Stomps::closeCarousel, this, &StompViewController::closeCarousel);
    observers.observe(names::Stomps::reordered, this, &StompViewController::rebuildStomps);
}

void StompViewController::modelChanged(const Platform::Notification& notification)
{
    // A notification without a section reads as -1, and one for a section this screen does not
    // control gives slot -1; both end here. The model is then read from the core, not from the
    // notification.
    const auto section = sectionAt(int(notification.userInfo.get(names::Engine::sectionIndex).value_or(-1)));
    const int slot = section ? slotOf(*section) : -1;
    if (slot < 0) return;
    const int model = core.section(*section).model().index;
    createStomp(model, slot, *section);
    updateTitleButton();
    bringButtonsToFront();
    updatePostFXButtonConstraint();
    updateCarouselSelection(true);
    updateStompsChainPreview();
    if (core.isModelHeavyOnCpu(model, *section)) picker.updateVisibleCovers();
}

// A swap made elsewhere (the live chain) gives the sections each other's models; the tablet's own drag has
// moved its panels already.
void StompViewController::modelSwapped()
{
    if (draggedPanel != nullptr) return;
    rebuildStomps();
    updateStompsChainPreview();
}

void StompViewController::modelParameterChanged(const Platform::Notification& notification)
{
    const auto section = sectionAt(int(notification.userInfo.get(names::Engine::sectionIndex).value_or(-1)));
    if (!section || slotOf(*section) < 0) return;
    // The chain preview is redrawn for bypass changes only, so turning a knob does not repaint it.
    // The bypass button below is refreshed for any parameter of the current section.
    if (ParamId(int(notification.userInfo.get(names::Engine::parameter).value_or(-1))) == core.section(*section).bypassId())
        chain.update();
    if (*section == currentEngineSection()) updateBypassButton();
}

void StompViewController::updateTitleButton()
{
    if (layoutIdiom == Idiom::phone)
    {
        title.setText(stompDisplayName(currentEngineSection()), juce::dontSendNotification);
        return;
    }
    for (size_t slot = 0; slot < selectors.size(); ++slot)
    {
        // The first two selectors are always titled, later ones only from four sections up. With
        // three sections, slots 0 and 1 get names and slot 2 keeps its text.
        const bool titled = slot < 2 || sections.size() >= 4;
        if (titled && slot < sections.size()) selectors[slot]->setButtonText(stompDisplayName(sections[slot]));
    }
}

void StompViewController::updateBypassButton()
{
    bypass.setSelected(core.section(currentEngineSection()).isBypassed());
}

void StompViewController::bypassPressed()
{
    // Flips the state the button shows. The panel is then refilled from the engine so that its own
    // footswitch and LED follow.
    const bool bypassed = !bypass.isSelected();
    bypass.setSelected(bypassed);
    core.apply(ParameterChange::bypass(currentEngineSection(), bypassed));
    if (auto* panel = stomp(current)) panel->engineValuesToControls();
}

void StompViewController::postFXPressed()
{
    QNTooltips::shared().closeTips();
    Platform::NotificationCenter::shared().post(names::Screens::displayPostFx);
}

void StompViewController::feedKillPressed()
{
    QNTooltips::shared().closeTips();
    Platform::NotificationCenter::shared().post(names::Screens::displayFeedKill);
}

void StompViewController::updateCarouselSelection(bool animated)
{
    // The picker is pointed at the current section before its covers are redrawn, as they depend
    // on the section.
    picker.setupForSection(index(currentEngineSection()), animated);
    picker.updateVisibleCovers();
}

void StompViewController::updateStompsChainPreview()
{
    chain.updateStompsPositions();
    chain.update();
}

void StompViewController::setupCarousel()
{
    // The configuration has to be read before the views are rebuilt from it.
    picker.configureFromJson(carouselFile);
    picker.rebuildViews();
}

// The last panel decides where the post-effect button stands; the empty stomp leaves it where it is.
void StompViewController::updatePostFXButtonConstraint()
{
    const StompControllerBase* last = stomps.back().get();
    if (!last || !last->needsPostFxButtonOffsetUpdate()) return;
    const double offset = last->preferredPostFxButtonOffset() + postFxButtonBaseOffset;
    // An unchanged offset starts no animation. A new one is stored before `postFxFrame` is called,
    // because that function computes the target from `postFxOffset`.
    if (offset == postFxOffset) return;
    postFxOffset = offset;
    animateViews({{&postFx, postFxFrame(), postFx.getAlpha()}}, settleSeconds);
}

juce::Rectangle<int> StompViewController::postFxFrame() const
{
    // The stored offset includes the base offset, so it is taken off again: a preferred offset of
    // 30 puts the button 30 below `postFxTop`.
    const int top = postFxTop + int(postFxOffset) - postFxButtonBaseOffset;
    return {getWidth() - edgeButtonWidth, top, edgeButtonWidth, edgeButtonHeight};
}

int StompViewController::modelIndexInSection(int section)
{
    return core.section(Section(section)).model().index;
}

// A heavy model only while no other stomp section holds one; a model the catalogue has not built never.
bool StompViewController::isModelEnabled(int model, int section)
{
    return Models::effectModelEntry(model).isBuilt() && core.isLiveModelEnabled(model, Section(section));
}

void StompViewController::carouselModelSelected(int model, int section)
{
    // Choices for a section this screen does not control are ignored. The panel is not touched
    // here; it follows when the core reports the model changed.
    if (slotOf(Section(section)) >= 0) core.selectModel(model, Section(section), true);
}

std::string StompViewController::thumbnailNameForModel(int model, Section section) const
{
    // The lit picture has the suffix: a name `X` gives `X_On` while the section is active and
    // plain `X` while it is bypassed.
    return VNCarousel::thumbnailNameForModelIndex(model, carouselFile) +
           (core.section(section).isBypassed() ? "" : "_On");
}

void StompViewController::stompChainRemovedStompInSection(Section section)
{
    // Removing a stomp means selecting the empty stomp model, so it takes the same route and the
    // same section check as a choice in the carousel.
    carouselModelSelected(emptyStompModel, index(section));
}

void StompViewController::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff1c1c1a));
}

void StompViewController::resized()
{
    if (layoutIdiom == Idiom::tablet)
        updateStompsPositionsPad();
    else
        updateStompsPositionsPhone();
}
