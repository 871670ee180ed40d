/*
 * Builds the studio's main screen and keeps it in step with the project, the transport and the
 * page on show. Parts holds the shared state; clicks, gestures and notifications change it through
 * the methods here. The selected buttons are themselves the page state: the phone switches pages
 * in displaySection(), the tablet in studioButtonPressed(), and both end in showPage(). Observers
 * and timers needed only on screen start in viewWillAppear() and stop in viewDidDisappear(), while
 * project loading is heard at all times.
 */
#include "ui/studio/screens/main/StudioViewController.h"

#include "app/core/AppManager.h"
#include "dsp/engine/DspBridge.h"
#include "dsp/engine/io/AudioIOBase.h"
#include "platform/base/Notifications.h"
#include "tools/looper/LooperManager.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/QNTooltips.h"
#include "ui/kit/QNUEViewUtils.h"
#include "ui/kit/ViewAnimation.h"
#include "ui/main/ScreenSnapshot.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/main/StudioScreenNotifications.h"
#include "ui/studio/screens/lanes/StudioTrackViewsFactory.h"
#include "ui/studio/screens/main/StudioViewControllerParts.h"
#include "ui/studio/screens/mixer/MixerViewController.h"
#include "ui/studio/screens/strips/ChannelSelectionViewController.h"
#include "ui/studio/screens/strips/VNAudioChannelStripViewController.h"

#include <algorithm>

namespace names = Platform::Notifications;

// Outlet, image, on the phone, on the tablet.
const std::vector<BarButtonSpec> studioBarButtons = {
    {"recButton", "StudioRecButton", true, true},
    {"playButton", "StudioPlayButton", true, true},
    {"rewindButton", "StudioRewindButton", true, true},
    {"undoButton", "StudioUndoButton", true, true},
    {"redoButton", "StudioRedoButton", true, true},
    {"gridButton", "StudioGridButton", true, true},
    {"bpmButton", "StudioTitleButton", true, true},
    {"metronomeButton", "StudioMetronomeButton", true, true},
    {"loopButton", "StudioLoopButton", true, true},
    {"loopInButton", "StudioLoopInButton", true, true},
    {"loopOutButton", "StudioLoopOutButton", true, true},
    {"loopOpenButton", "StudioLoopOpenButton", false, true},
    {"editOpenButton", "StudioEditOpenButton", true, true},
    {"helpButton", "StudioHelpButton", true, true},
    {"mixerButton", "StudioMixerButton", true, true},
    {"sendsButton", "StudioSendsButton", true, false},
    {"masterButton", "StudioMasterButton", true, false},
    {"studioButton", "StudioStudioButton", true, false},
    {"projectsButton", "StudioTitleButton", true, true},
    {"copyButton", "StudioEditCopyButton", true, true},
    {"pasteButton", "StudioEditPasteButton", true, true},
    {"bounceButton", "StudioEditBounceButton", true, true},
};

namespace
{
// Dereferenced without a check, so the studio manager must exist before this screen is
// constructed.
StudioManager& sharedStudio()
{
    return *StudioManager::shared();
}
} // namespace

StudioViewController::Parts::Parts(StudioManager& manager, Idiom idiom)
    : studio(manager), metrics(studioLayoutMetrics(idiom == Idiom::tablet, false)), ruler(manager, idiom),
      grid(manager), tracksContainer(manager, idiom), strip(idiom, metrics), projects(idiom), indicatorPan(ruler.indicator(), 0.0f),
      flapPan(flap, 4.0f)
{
    // The phone owns its master effects page. On the tablet masterFx waits for
    // setMasterFxViewController().
    if (idiom == Idiom::phone)
    {
        phoneMasterFx = std::make_unique<MasterFxViewController>(Idiom::phone);
        masterFx = phoneMasterFx.get();
    }
}

// Creation and view set-up in one: the projects screen, the lanes container given to the timeline, the
// exporter, the strip holder, the bars, the tempo picker and the always-observed notifications.
StudioViewController::StudioViewController(AppManager& appCore, Idiom idiom)
    : core(appCore), layoutIdiom(idiom), parts(std::make_unique<Parts>(sharedStudio(), idiom))
{
    setComponentID("StudioViewController");
    // The strips get their sources before any strip is made. The project is rebuilt last, once the
    // views it fills exist, because a project loaded before this screen existed has already sent
    // its notification.
    connectStrips();
    build();
    observeAlways();
    rebuildFromProject();
}

StudioViewController::~StudioViewController()
{
    parts->studio.studioSectionVisibilityChanged(false);
    // These sources were given lambdas that capture this object, so they are emptied before it
    // goes away.
    ChannelSelectionViewController::setInputChannelCountSource({});
    AudioChannelStrip::setLiveModelSource({});
    enableTimer(false);
    enableMetronomeButtonTimer(false);
    // The manager was handed the address of a scroll view that dies with the parts, so that
    // pointer is withdrawn here.
    if (auto* studio = StudioManager::shared()) studio->assignScrollView(nullptr);
}

// The strips and the channel picker read the audio route, the live rig and the edition from the core.
void StudioViewController::connectStrips()
{
    ChannelSelectionViewController::setInputChannelCountSource([this] { return core.dspBridge().audioIO().inputChannelCount(); });
    AudioChannelStrip::setLiveModelSource([this](int section) { return core.dspBridge().modelIndexInSection(section); });
    // Any edition name that contains this text counts; it need not match as a whole.
    VNAudioChannelStripViewController::setAcousticEdition(core.edition().find("vantoracoustic") != std::string::npos);
}

void StudioViewController::build()
{
    auto& p = *parts;
    for (const BarButtonSpec& spec : studioBarButtons)
    {
        // A button outside the current layout is never created, so asking button() for it would
        // throw. Code shared by both layouts must use only names made for both.
        if (!(layoutIdiom == Idiom::phone ? spec.phone : spec.tablet)) continue;
        auto made = std::make_unique<StudioBarButton>(spec.image, 0);
        made->setComponentID(spec.outlet);
        p.buttons[spec.outlet] = std::move(made);
    }
    const std::map<std::string, std::function<void()>> actions = {
        {"recButton", [this] { recButtonPressed(); }},
        {"playButton", [this] { playButtonPressed(); }},
        {"rewindButton", [this] { rewindButtonPressed(); }},
        {"undoButton", [this] { undoButtonPressed(); }},
        {"redoButton", [this] { redoButtonPressed(); }},
        {"gridButton", [this] { gridButtonPressed(); }},
        {"bpmButton", [this] { bpmButtonPressed(); }},
        {"metronomeButton", [this] { metronomeButtonPressed(); }},
        {"loopButton", [this] { loopButtonPressed(); }},
        {"loopInButton", [this] { loopInButtonPressed(); }},
        {"loopOutButton", [this] { loopOutPressed(); }},
        {"loopOpenButton", [this] { loopOpenButtonPressed(); }},
        {"editOpenButton", [this] { editOpenButtonPressed(); }},
        {"helpButton", [this] { helpPressed(); }},
        {"copyButton", [this] { editCopyButtonPressed(); }},
        {"pasteButton", [this] { editPasteButtonPressed(); }},
        {"bounceButton", [this] { editBounceButtonPressed(); }},
        {"projectsButton", [this] { projectsButtonPressed(); }},
    };
    // The table covers both layouts, so an action whose button wasn't made is passed over:
    // loopOpenButton on the phone, for example.
    for (const auto& [outlet, action] : actions)
        if (auto found = p.buttons.find(outlet); found != p.buttons.end()) found->second->onClick = action;
    // The same mixerButton works in two ways: on the tablet it toggles between the arrangement and
    // the mixer, on the phone it is one of four sections of which at most one is selected.
    if (layoutIdiom == Idiom::tablet)
        button("mixerButton").onClick = [this] { studioButtonPressed(); };
    else
        for (const char* name : {"mixerButton", "sendsButton", "masterButton", "studioButton"})
        {
            SectionButton& section = button(name);
            p.sections.push_back(&section);
            // The captured reference points at the button itself, not at the map entry, and stays
            // good because the map holds its buttons through owning pointers.
            section.onClick = [this, &section] { displaySection(section); };
        }

    // The timeline: the grid behind the lanes, the lanes in the scroll view, the ruler above, the cursor
    // over both.
    addAndMakeVisible(p.grid);
    addAndMakeVisible(p.headers);
    p.headers.addAndMakeVisible(p.headersContent);
    addAndMakeVisible(p.tracksScrollView);
    p.tracksScrollView.content().addAndMakeVisible(p.tracksContainer);
    // The manager keeps working with this view until the destructor takes it back with a null
    // pointer.
    p.studio.assignScrollView(&p.tracksScrollView);
    p.tracksScrollView.onScroll = [this] { scrollViewDidScroll(); };
    p.tracksScrollView.onUserScroll = [this] { scrollViewWillBeginDragging(); };
    p.tracksScrollView.onUserScrollEnd = [this] { parts->dragging = false; };
    p.tracksScrollView.onZoomBegin = [this](float x) { scrollViewWillBeginZooming(x); };
    p.tracksScrollView.onZoom = [this](double factor, float x) { scrollViewDidZoom(factor, x); };
    p.tracksScrollView.onZoomEnd = [this] { scrollViewDidEndZooming(); };
    addAndMakeVisible(p.ruler);
    p.ruler.onTap = [this](float x) { handleRulerTap(x); };
    addAndMakeVisible(p.ruler.indicator());
    // Every phase other than began and ended is passed on as changed.
    p.indicatorPan.onPan = [this](const PanRecogniser::Pan& pan) {
        handleIndicatorDrag(pan.phase == PanRecogniser::Phase::began   ? DragPhase::began
                            : pan.phase == PanRecogniser::Phase::ended ? DragPhase::ended
                                                                        : DragPhase::changed,
                            pan.position.x);
    };

    // The channel-strip panel and its handle.
    addAndMakeVisible(p.strip);
    p.flap.setImage(ImageStore::shared().imageNamed("StudioFlap").image);
    addAndMakeVisible(p.flap);
    p.flapPan.onPan = [this](const PanRecogniser::Pan& pan) {
        auto& refused = parts->flapPanRefused;
        // Only the place where the press began decides. It is found by taking the translation back
        // off the position and adding the flap's own x: a flap at 10 with position 9 and
        // translation 5 gives 14, within the reach of 16. The answer is kept in refused, so a drag
        // turned down at its start stays ignored until the next one begins.
        if (pan.phase == PanRecogniser::Phase::began)
            refused = !ChannelStripPanel::receivesTouchAt(float(parts->flap.getX()) + (pan.position - pan.translation).x);
        if (refused) return;
        handleFlapDrag(pan.phase == PanRecogniser::Phase::began   ? DragPhase::began
                       : pan.phase == PanRecogniser::Phase::ended ? DragPhase::ended
                                                                   : DragPhase::changed,
                       pan.velocity.x);
    };

    // The bars.
    addAndMakeVisible(p.topBar);
    addAndMakeVisible(p.transport);
    for (auto& [outlet, made] : p.buttons)
    {
        const bool onPad = outlet == "copyButton" || outlet == "pasteButton" || outlet == "bounceButton";
        const bool onLoopPad = layoutIdiom == Idiom::tablet &&
                               (outlet == "loopButton" || outlet == "loopInButton" || outlet == "loopOutButton");
        const bool onTop = layoutIdiom == Idiom::phone && (outlet == "projectsButton" || outlet == "mixerButton" ||
                                                            outlet == "sendsButton" || outlet == "masterButton" ||
                                                            outlet == "studioButton");
        // Each button gets exactly one holder, tested in this order: the edit pad, the tablet's
        // loop pad, the phone's top bar, else the transport. So loopButton sits on the loop pad on
        // the tablet but on the transport on the phone.
        juce::Component& holder = onPad ? p.editPad : onLoopPad ? p.loopPad : onTop ? p.topBar : p.transport;
        holder.addAndMakeVisible(*made);
    }
    p.transport.addChildComponent(p.metronomeImage);
    // The image lies over the transport, so it lets clicks through to whatever is beneath it.
    p.metronomeImage.setInterceptsMouseClicks(false, false);
    p.metronomeHold = std::make_unique<HoldRecogniser>(button("metronomeButton"), metronomeHoldMs / 1000.0);
    p.metronomeHold->onHold = [this](juce::Point<float>) {
        parts->holdEnded = true;
        metronomeLongPressed();
    };
    if (layoutIdiom == Idiom::tablet)
    {
        p.timeDigits.setJustificationType(juce::Justification::centred);
        p.timeDigits.setColour(juce::Label::textColourId, juce::Colour(0xffffd21a));
        p.timeDigits.setFont(juce::Font(juce::Font::getDefaultMonospacedFontName(), 22.0f, juce::Font::bold));
        // The label's mouse events reach mouseUp() of this view through this listener.
        p.timeDigits.addMouseListener(this, false);
        p.transport.addAndMakeVisible(p.timeDigits);
        p.digitsInSeconds = false;
    }
    p.loopPad.setSize(3 * 56, 56);
    p.editPad.setSize(3 * 56, 56);
    addChildComponent(p.mixerContainer);
    p.disabled.onClick = [] {
        Platform::NotificationCenter::shared().post(names::Screens::studioDisabledPressed);
    };
    addChildComponent(p.disabled);
    // Transparent yet still clickable: JUCE hit-tests a component by its visibility, not by its
    // alpha. While visible it catches presses meant for the controls beneath and posts a
    // notification instead.
    p.disabled.setAlpha(0.0f);
    p.bpmPicker.setDelegate(this);
    p.timer.tick = [this] { timerCallback(); };
    p.metronomeTimer.tick = [this] { updateMetronomeAnimation(); };
    // Comes after the buttons are made and placed, since JUCE calls resized() from here when the
    // size changes.
    setBounds(referenceBounds(layoutIdiom));
    startOnArrangement();
    updateBpmButton();
    updateTimeDigits();
}

// The tablet starts on the mixer page and the phone on the tape recorder, when the main screen hands
// them over; until then both start on the arrangement.
void StudioViewController::startOnArrangement()
{
    if (layoutIdiom == Idiom::tablet)
    {
        // studioButtonPressed() toggles the button, so it is deselected first to land on selected,
        // which is the arrangement.
        button("mixerButton").setSelected(false);
        studioButtonPressed();
        return;
    }
    displaySection(button("studioButton"));
}

// ---- life ---------------------------------------------------------------------------------------

// A tap on the tablet's time display switches it between seconds and musical time.
void StudioViewController::mouseUp(const juce::MouseEvent& event)
{
    // Other components' events could arrive here too, so the source is checked; a press that
    // turned into a drag doesn't count as a tap.
    if (event.eventComponent == &parts->timeDigits && !event.mouseWasDraggedSinceMouseDown()) invertTimeDigits();
}

void StudioViewController::parentHierarchyChanged()
{
    followAppearance();
}

void StudioViewController::visibilityChanged()
{
    followAppearance();
}

// On screen while every view up to the root is visible and the root is not the screen's own page frame
// standing alone (the main screen takes the frame out when the studio closes).
void StudioViewController::followAppearance()
{
    // The appeared flag turns repeated calls into single transitions, so viewWillAppear() and
    // viewDidDisappear() strictly alternate however often JUCE reports a change.
    bool shown = isVisible();
    for (auto* up = getParentComponent(); shown && up != nullptr; up = up->getParentComponent())
        shown = up->isVisible();
    // Without a parent the top-level component is this view itself, which counts as off screen. A
    // root bearing the same component ID is taken for the page frame and counts as off screen too.
    const auto* top = getTopLevelComponent();
    shown = shown && top != this && top->getComponentID() != getComponentID();
    if (shown && !appeared) viewWillAppear();
    if (!shown && appeared) viewDidDisappear();
}

void StudioViewController::viewWillAppear()
{
    appeared = true;
    // The phone reports the section as visible on whichever page it stands; the tablet does so
    // only while the arrangement shows.
    parts->studio.studioSectionVisibilityChanged(layoutIdiom != Idiom::tablet || button("mixerButton").isSelected());
    // The notifications in observeWhileVisible() were not heard while the screen was away, so the
    // buttons, tempo, metronome, loop, transport and looper states are read afresh here before
    // observing resumes.
    updateButtons();
    updateBpmButton();
    metronomeNotificationObserver();
    loopChangedNotificationObserver();
    transportNotificationObserver();
    looperActiveNotificationObserver();
    updateHelpButton();
    enableTimer(true);
    enableMetronomeButtonTimer(true);
    scrollViewDidScroll();
    observeWhileVisible();
    parts->strip.container().viewWillAppear();
}

void StudioViewController::viewDidDisappear()
{
    // Mirrors viewWillAppear(): whatever is started there has to be stopped here, or timers and
    // observers would go on working for a hidden screen.
    appeared = false;
    parts->studio.studioSectionVisibilityChanged(false);
    enableTimer(false);
    enableMetronomeButtonTimer(false);
    parts->whileVisible.removeAll();
    parts->strip.container().viewDidDisappear();
}

void StudioViewController::observeAlways()
{
    auto& o = parts->always;
    o.observe(names::Screens::tooltipsButtonPressed, this,
              &StudioViewController::tooltipsButtonPressedNotificationObserver);
    // Heard even off screen, so the lanes and the strip already match the new project when the
    // studio next appears.
    o.observe(names::Studio::projectLoaded, this, &StudioViewController::projectLoaded);
    o.observe(StudioScreenNotifications::bounceExportEnded, this,
              &StudioViewController::bounceToTrackExportEndedNotificationObserver);
}

void StudioViewController::observeWhileVisible()
{
    auto& o = parts->whileVisible;
    // Emptied first, so a repeated call can't register a handler twice and run it twice for one
    // notification.
    o.removeAll();
    o.observe(names::Studio::trackSelectedChanged, this, &StudioViewController::trackSelectedChanged);
    o.observe(names::Studio::updateChannelStrip, this, &StudioViewController::updateChannelStrip);
    o.observe(names::Studio::transportStateDidChange, this, &StudioViewController::transportNotificationObserver);
    o.observe(names::Core::bpmChanged, this, &StudioViewController::bpmChangedNotificationObserver);
    o.observe(names::Core::metronomeChanged, this, &StudioViewController::metronomeNotificationObserver);
    o.observe(names::Studio::undoableActionStarted, this, &StudioViewController::updateButtons);
    o.observe(StudioScreenNotifications::displayMasterFxFromStrip, this, &StudioViewController::studioButtonPressed);
    o.observe(names::Export::singleTrackExportEnded, this,
              &StudioViewController::singleTrackExportEndedNotificationObserver);
    o.observe(names::Studio::loopChanged, this, &StudioViewController::loopChangedNotificationObserver);
    o.observe(names::Looper::active, this, &StudioViewController::looperActiveNotificationObserver);
    o.observe(names::Studio::rewindTriggered, this, &StudioViewController::rewindTriggeredNotificationObserver);
    o.observe(StudioScreenNotifications::projectNamePressed, this, &StudioViewController::projectsButtonPressed);
    o.observe(StudioScreenNotifications::copySelected, this,
              &StudioViewController::channelStripCopySelectedNotificationObserver);
    o.observe(StudioScreenNotifications::pasteSelected, this,
              &StudioViewController::channelStripPasteSelectedNotificationObserver);
    o.observe(StudioScreenNotifications::bounceSelected, this,
              &StudioViewController::channelStripBounceSelectedNotificationObserver);
    o.observe(names::Studio::pasteOperationComplete, this,
              &StudioViewController::pasteOperationCompleteNotificationObserver);
}

void StudioViewController::trackSelectedChanged(const Platform::Notification& notification)
{
    // A notification without a track index selects index 0. The lane is selected before the strip
    // is updated, because updateChannelStrip() asks the container which lane is selected.
    parts->tracksContainer.selectTrack(int(notification.userInfo.get(names::SongPlayer::trackIndex, 0)));
    updateChannelStrip();
}

void StudioViewController::looperActiveNotificationObserver()
{
    const auto* looper = core.looperManager();
    // No looper manager counts as an inactive looper, which leaves the screen usable.
    parts->disabled.setVisible(looper != nullptr && looper->isActive());
    parts->disabled.toFront(false);
}

// ---- pages --------------------------------------------------------------------------------------

void StudioViewController::setMixerViewController(juce::Component* page)
{
    parts->mixer = page;
    // While the arrangement shows, one toggle is enough to move the tablet to the page just handed
    // over. A null page is only stored.
    if (layoutIdiom == Idiom::tablet && page != nullptr && button("mixerButton").isSelected()) studioButtonPressed();
}

void StudioViewController::setRecorderViewController(juce::Component* page)
{
    parts->recorder = page;
    if (layoutIdiom == Idiom::phone && page != nullptr && parts->showCassetteView)
    {
        for (SectionButton* section : parts->sections)
            section->setSelected(false);
        // The button is selected just so that displaySection() meets a pressed button already
        // selected. With the cassette view on, that deselects it, no section remains selected, and
        // the recorder page is shown.
        button("mixerButton").setSelected(true);
        displaySection(button("mixerButton"));
    }
}

void StudioViewController::setMasterFxViewController(juce::Component* page)
{
    parts->masterFx = page;
}

void StudioViewController::setProjectSelectorButton(SectionButton* selector)
{
    parts->projectSelectorButton = selector;
    // A null selector is allowed. A given one acts as a second projectsButton, and both are
    // selected and deselected together.
    if (selector) selector->onClick = [this] { projectsButtonPressed(); };
}

// Puts a page over the arrangement in the page area, or shows the arrangement for none.
void StudioViewController::showPage(juce::Component* page)
{
    auto& p = *parts;
    // The old page leaves the container but isn't deleted, as this function only borrows its
    // pages. Removing it before the new one is stored also makes showing the same page twice
    // harmless.
    if (p.shown != nullptr) p.mixerContainer.removeChildComponent(p.shown);
    p.shown = page;
    p.mixerContainer.setVisible(page != nullptr);
    if (page == nullptr) return;
    p.mixerContainer.addAndMakeVisible(*page);
    page->setBounds(p.mixerContainer.getLocalBounds());
    p.mixerContainer.toFront(false);
}

// The arrangement and the mixer pages show undo, redo and grid; the master and tape-recorder pages the
// loop buttons in their place.
void StudioViewController::setBarsForPage(bool arrangementOrMixer)
{
    // The tablet keeps its loop buttons on their own pad, so nothing has to trade places there.
    if (layoutIdiom == Idiom::tablet) return;
    for (const char* name : {"loopButton", "loopInButton", "loopOutButton"})
        showButton(name, !arrangementOrMixer);
    for (const char* name : {"undoButton", "redoButton", "gridButton"})
        showButton(name, arrangementOrMixer);
}

void StudioViewController::showButton(const char* name, bool shown)
{
    button(name).setAlpha(shown ? 1.0f : 0.0f);
    button(name).setVisible(shown);
}

void StudioViewController::displaySection(SectionButton& pressed)
{
    auto& p = *parts;
    // A press on an unselected section selects it alone. A second press deselects it when the
    // cassette view is on, which leads to the recorder page; otherwise the section stays selected
    // and its page is simply shown again.
    if (!pressed.isSelected())
    {
        for (SectionButton* section : p.sections)
            section->setSelected(false);
        pressed.setSelected(true);
    }
    else if (p.showCassetteView)
        pressed.setSelected(false);
    // Stopped for every section; only the arrangement starts it again below.
    enableTimer(false);
    closeBpmPicker();
    const bool selected = pressed.isSelected();
    const bool studio = selected && &pressed == &button("studioButton");
    if (studio)
    {
        showPage(nullptr);
        updateChannelStrip();
        enableTimer(true);
    }
    else if (selected && &pressed == &button("masterButton"))
        showPage(p.masterFx);
    else if (selected)
    {
        // The phone's mixer shows its strips for the mixer button and their sends for the sends button.
        if (auto* mixer = dynamic_cast<MixerViewController*>(p.mixer))
            mixer->setDisplaySends(&pressed == &button("sendsButton"));
        // The mixer and sends buttons share this one page. Its strips are switched just before it
        // is shown, and only if the page really is a MixerViewController; a null or different page
        // skips that step.
        showPage(p.mixer);
    }
    else
        showPage(p.recorder);
    // An empty page still covers the arrangement, so that each section looks like its own.
    p.mixerContainer.setVisible(!studio);
    // The studio, mixer and sends sections get undo, redo and grid; the master section, or no
    // section at all, gets the loop buttons.
    setBarsForPage(selected && &pressed != &button("masterButton"));
    // Showing a page brings its container to the front, so the cover for an active looper has to
    // be raised above it again.
    p.disabled.toFront(false);
    displayTipsIfNecessary();
}

// The tablet's mixer toggle: the mixer button selected means the arrangement shows.
void StudioViewController::studioButtonPressed()
{
    auto& p = *parts;
    SectionButton& mixer = button("mixerButton");
    // The flip comes first and everything after it reads the new state, so each call changes the
    // page. To reach a certain page, set the button to the opposite state before calling.
    mixer.setSelected(!mixer.isSelected());
    if (mixer.isSelected())
    {
        showPage(nullptr);
        updateChannelStrip();
        enableTimer(true);
    }
    else
    {
        showPage(p.mixer);
        // With no mixer page set yet, showPage() has just hidden the container; it is shown
        // regardless, so the arrangement is covered.
        p.mixerContainer.setVisible(true);
        enableTimer(false);
    }
    // The loop and edit pads stay at hand on both: the edit pad is the arrangement's way to copy, paste
    // and bounce until the channel strips offer their track menu.
    showButton("undoButton", mixer.isSelected());
    showButton("redoButton", mixer.isSelected());
    // Before the screen has appeared nothing is reported, since viewWillAppear() sends the same
    // state when it does.
    if (appeared) p.studio.studioSectionVisibilityChanged(mixer.isSelected());
    p.disabled.toFront(false);
    displayTipsIfNecessary();
}

juce::Component* StudioViewController::shownPage() const
{
    // Returns the container rather than the page inside it, so the result is non-null even when an
    // empty page is on show.
    return parts->mixerContainer.isVisible() ? &parts->mixerContainer : nullptr;
}

// ---- the projects screen ------------------------------------------------------------------------

void StudioViewController::projectsButtonPressed()
{
    auto& p = *parts;
    button("projectsButton").setSelected(true);
    if (p.projectSelectorButton) p.projectSelectorButton->setSelected(true);
    // Playback and loops stop first, and the snapshot is taken before the projects screen is added
    // to the root, so the picture shows the studio as the user left it.
    p.studio.stop();
    if (auto* looper = core.looperManager()) looper->stopAll();
    saveProjectSnapshot();
    juce::Component& root = Popover::hostFor(*this);
    // A fade from the last project load may still be running. Its timer would close the screen
    // just opened, so it is stopped and the opacity restored.
    p.projectsFade.stop();
    p.projects.setAlpha(1.0f);
    p.projects.setBounds(root.getLocalBounds());
    root.addAndMakeVisible(p.projects);
    p.projects.viewWillAppear();
    QNTooltips::shared().closeTips();
}

bool StudioViewController::projectsScreenShown() const
{
    return parts->projects.getParentComponent() != nullptr;
}

void StudioViewController::projectLoaded()
{
    auto& p = *parts;
    // The rebuild happens under the projects screen while that is still opaque, so the fade
    // afterwards uncovers a finished arrangement.
    rebuildFromProject();
    updateButtons();
    if (p.projectSelectorButton) p.projectSelectorButton->setSelected(false);
    button("projectsButton").setSelected(false);
    // A project can also load with the projects screen closed, and then there is nothing to fade.
    if (!projectsScreenShown()) return;
    animateAlpha(p.projects, 0.0f, projectsFadeMs);
    // The timer runs as long as the fade, so the screen is removed only once it has turned
    // transparent. projectsButtonPressed() stops this timer when the screen is opened again
    // meanwhile.
    p.projectsFade.start(projectsFadeMs, [this] { closeProjectsScreen(); });
}

void StudioViewController::closeProjectsScreen()
{
    // The projects screen is only detached; it remains a member of the parts and is used again for
    // the next opening.
    if (auto* parent = parts->projects.getParentComponent()) parent->removeChildComponent(&parts->projects);
    displayTipsIfNecessary();
}

bool StudioViewController::saveProjectSnapshot()
{
    const auto& studio = parts->studio;
    // Gives false when no project is loaded, the view has no width, the project has no folder or
    // the file can't be written. projectsButtonPressed() carries on regardless of the result.
    if (!studio.isProjectLoaded() || getWidth() <= 0) return false;
    const NamedImage picture = QNUEViewUtils::snapshotOfView(*this, 1.0f);
    const std::string folder = studio.getProjectWorkingDirectory(studio.indexOfProjectNamed(studio.state().projectName));
    return !folder.empty() && writePng(picture.image, folder + "/" + snapshotFile);
}

// ---- the project --------------------------------------------------------------------------------

void StudioViewController::rebuildFromProject()
{
    auto& p = *parts;
    // Safe to call before any project is loaded, as the constructor may do; the views then stay as
    // they were built.
    if (!p.studio.isProjectLoaded()) return;
    updateRuler();
    // The lanes are made before the headers and the sizes, which follow from the same project, and
    // before a lane is selected, since the selection needs a lane to land on.
    p.tracksContainer.createTracks();
    p.tracksContainer.rebuildTracks();
    createHeaders();
    updateSizeAndDisplay();
    // Lanes count one further than audio tracks because the drum lane comes first: audio track 0
    // is lane 1.
    p.tracksContainer.selectTrack(p.studio.realTimeAudioTrack() + 1);
    updateChannelStrip();
    button("projectsButton").setButtonText(p.studio.state().projectName);
    p.tracksScrollView.setContentOffset({0.0, 0.0});
    p.tracksContainer.setBounds(0, 0, p.tracksContainer.getWidth(),
                                juce::roundToInt(p.tracksContainer.getTotalTracksHeight()));
}

// The tablet's track headers, the drum track's first, in the lanes' order.
void StudioViewController::createHeaders()
{
    auto& p = *parts;
    if (layoutIdiom != Idiom::tablet) return;
    // The old headers leave the column before the assignment below drops the array that holds
    // them.
    p.headersContent.removeAllChildren();
    p.headersArray = headersViewsForCurrentProject();
    int height = 0;
    for (const auto& header : p.headersArray)
    {
        p.headersContent.addAndMakeVisible(*header);
        // The headers must arrive with their bounds set, since none are set here. The column
        // becomes as high as the lowest bottom edge: bottoms of 60 and 130 give 130.
        height = std::max(height, header->getBottom());
    }
    p.headersContent.setSize(juce::roundToInt(p.metrics.headersWidth), height);
}

void StudioViewController::updateChannelStrip()
{
    const int lane = parts->tracksContainer.getSelectedTrack();
    // With no lane selected the panel keeps the strip it has.
    if (lane != -1) parts->strip.createStripForTrack(lane);
}

// ---- tips ---------------------------------------------------------------------------------------

std::string StudioViewController::tipsSet() const
{
    const auto& p = *parts;
    if (layoutIdiom == Idiom::tablet)
    {
        // An empty name means no tips of this screen. On the tablet an unselected mixerButton
        // means the mixer covers the arrangement; otherwise an open or closed strip panel picks
        // the set.
        if (!button("mixerButton").isSelected()) return {};
        return p.strip.state() != 0 ? "StudioPad" : "StudioNoStripPad";
    }
    // The tempo picker and the projects screen cover the phone's studio, so its tips would point
    // at hidden controls.
    if (button("bpmButton").isSelected() || projectsScreenShown()) return {};
    // The tape recorder shows while no section is selected; the other pages show their own tips.
    if (p.mixerContainer.isVisible())
        return std::any_of(p.sections.begin(), p.sections.end(), [](auto* s) { return s->isSelected(); }) ? ""
                                                                                                          : "Recorder";
    // A phone held upright gets the tips; a view wider than it is high gets none.
    return getWidth() > getHeight() ? "" : "Studio";
}

void StudioViewController::displayTipsIfNecessary()
{
    const std::string set = tipsSet();
    if (!set.empty()) return QNTooltips::shared().displayTipsIfNecessary(set);
    // An empty set closes the tips only while the arrangement shows. Under a page they are left
    // alone, because that page may be showing its own.
    if (!parts->mixerContainer.isVisible()) QNTooltips::shared().closeTips();
}

// ---- parts --------------------------------------------------------------------------------------

SectionButton& StudioViewController::button(const std::string& name) const
{
    // Throws std::out_of_range for a name with no button in this layout, such as sendsButton on
    // the tablet.
    return *parts->buttons.at(name);
}
TimelineViewport& StudioViewController::tracksScrollView() const { return parts->tracksScrollView; }
TrackLanesContainer& StudioViewController::tracksContainer() const { return parts->tracksContainer; }
RulerView& StudioViewController::ruler() const { return parts->ruler; }
const juce::Component& StudioViewController::headersColumn() const { return parts->headers; }
GridView& StudioViewController::grid() const { return parts->grid; }
ChannelStripPanel& StudioViewController::channelStrip() const { return parts->strip; }
BPMPicker& StudioViewController::bpmPicker() const { return parts->bpmPicker; }
ProjectsViewController& StudioViewController::projectsViewController() const { return parts->projects; }
ProjectExporter& StudioViewController::projectExporter() const { return parts->exporter; }
juce::Component& StudioViewController::transportBar() const { return parts->transport; }
juce::Component& StudioViewController::disabledButton() const { return parts->disabled; }
juce::Component* StudioViewController::loopEditPad() const
{
    // Null while no popover is open, so callers have to check. The content belongs to the popover
    // and goes with it.
    return parts->popover ? &parts->popover->content() : nullptr;
}
int StudioViewController::channelStripState() const { return parts->strip.state(); }
double StudioViewController::zoomScale() const { return parts->zoom; }
