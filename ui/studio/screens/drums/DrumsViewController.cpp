/*
 * Runs the drum screen: style and groove pickers, a circle of pattern sectors around the snare,
 * transport and tempo buttons, and the scrolling lane with its ruler. followAppearance drives the
 * life cycle: on appearing, the screen builds a lane from the project's drum track, reads the
 * studio's state once, then starts a refresh timer and its observers; on disappearing it drops
 * them all. Button presses act on the studio, the lane or the metronome, and much of the display
 * is updated from notifications. The lane exists only between those two points and only if the
 * project has a drum track, so methods that use it check for null.
 */
#include "ui/studio/screens/drums/DrumsViewController.h"

#include "app/storage/DeviceInfo.h"
#include "daw/DawIdentifiers.h"
#include "daw/Engine.h"
#include "daw/studio/DrumsTrackNode.h"
#include "drums/DrumCatalogue.h"
#include "drums/DrumRests.h"
#include "tools/MetronomeManager.h"
#include "tools/looper/LooperManager.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/QNUEAlertController.h"

#include <cmath>
#include <utility>

namespace names = Platform::Notifications;

namespace
{
constexpr int drumsChannelType = 19;

const juce::Colour background{0xff1b1c1e};
const juce::Colour textColour{0xffa3a2a0};

void styleLabelOf(juce::Label& label, float height, juce::Justification justification)
{
    label.setFont(juce::Font(height, juce::Font::bold));
    label.setColour(juce::Label::textColourId, textColour);
    label.setJustificationType(justification);
    // Captions let clicks through to whatever lies under them.
    label.setInterceptsMouseClicks(false, false);
}
} // namespace

DrumsViewController::DrumsViewController(StudioManager& manager, Idiom screenIdiom,
                                         const std::string& editionIdentifier)
    : studio(manager), idiom(screenIdiom), styles(DrumCatalogue::stylesFor(editionIdentifier)),
      sequenceExport(manager)
{
    setComponentID("DrumsViewController");
    // A change of size calls resized() at once, so the sectors are built here, before the rest of
    // the constructor runs. Whatever resized() and setupCircle() read, such as idiom and styles,
    // must be set by the initializer list.
    setSize(referenceBounds(idiom).getWidth(), referenceBounds(idiom).getHeight());
    title.setText("Beatloom", juce::dontSendNotification);
    styleLabelOf(title, 20.0f, juce::Justification::centred);
    for (auto* caption : {&styleLabel, &grooveLabel})
        styleLabelOf(*caption, 16.0f, juce::Justification::centred);
    for (auto* caption : {&snareStyleLabel, &snareGrooveLabel, &snarePatternLabel})
        styleLabelOf(*caption, 15.0f, juce::Justification::centred);
    styleLabelOf(snareMessageLabel, 15.0f, juce::Justification::centred);
    snareMessageLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    const std::pair<const char*, juce::Button*> ids[] = {
        {"stylePrev", &stylePrev},     {"styleNext", &styleNext},       {"groovePrev", &groovePrev},
        {"grooveNext", &grooveNext},   {"previewButton", &previewButton}, {"randomButton", &randomButton},
        {"playButton", &playButton},   {"loopButton", &loopButton},     {"bpmButton", &bpmButton},
        {"mixToggle", &mixToggle},     {"disabledButton", &disabledButton}};
    for (const auto& [id, control] : ids)
        control->setComponentID(id);
    // A click does not flip these by itself; their lit state is set in code, for example from the
    // transport for playButton.
    for (auto* toggle : {&previewButton, &playButton, &loopButton})
        toggle->setClickingTogglesState(false);
    stylePrev.onClick = [this] { stylePrevPressed(); };
    styleNext.onClick = [this] { styleNextPressed(); };
    groovePrev.onClick = [this] { groovePrevPressed(); };
    grooveNext.onClick = [this] { grooveNextPressed(); };
    previewButton.onClick = [this] { previewPressed(); };
    randomButton.onClick = [this] { randomizePressed(); };
    playButton.onClick = [this] { playPressed(); };
    loopButton.onClick = [this] { loopPressed(); };
    bpmButton.onClick = [this] { bpmButtonPressed(); };
    bpmPicker.setDelegate(this);
    bpmHold.onHold = [this](juce::Point<float>) { bpmLongPressed(); };
    disabledButton.onClick = [this] { disabledPressed(); };
    mixToggle.onClick = [this] { displayMix(); };
    mixStrip.onExport = [this](juce::Component&) { displayExportSheet(); };
    sequenceExport.onAlert = [](const DrumSequenceExport::Alert& alert) {
        QNUEAlertController::presentAlertControllerWithTitle(alert.title.toStdString(), alert.message.toStdString(),
                                                             {QNUEAlertAction::actionWithTitle(alert.action.toStdString(), 1)});
    };
    // A lane scrolled by 50 points puts beat 0 at -50 in the ruler.
    scroll.onScroll = [this](int x) { drumsRuler.setOffsetX(-double(x)); };
    disabledButton.setColour(juce::TextButton::buttonColourId, juce::Colours::black.withAlpha(0.6f));

    for (auto* view : std::initializer_list<juce::Component*>{&title, &styleLabel, &stylePrev, &styleNext,
                                                              &grooveSelectionView, &circleView, &infoView,
                                                              &snareView, &drumGlow, &previewButton,
                                                              &randomButton, &playButton, &loopButton,
                                                              &bpmButton, &mixToggle, &drumsRuler, &scroll})
        addAndMakeVisible(view);
    for (auto* view : std::initializer_list<juce::Component*>{&groovePrev, &grooveLabel, &grooveNext})
        grooveSelectionView.addAndMakeVisible(view);
    // Added without being made visible: the labels appear only once they are given text.
    for (auto* view : std::initializer_list<juce::Component*>{&snareStyleLabel, &snareGrooveLabel,
                                                              &snarePatternLabel, &snareMessageLabel})
        infoView.addChildComponent(view);
    infoView.setInterceptsMouseClicks(false, false);
    drumGlow.setInterceptsMouseClicks(false, false);
    drumGlow.setAlpha(0.0f);
    // The glow is left out on the smallest phones.
    if (idiom == Idiom::tablet || !QNUEDeviceInfo::isiPhone4ScreenSize())
        drumGlow.setImage(ImageStore::shared().imageNamed("Drums_Glow-568h").image);
    circleView.addChildComponent(mixStrip);
    addChildComponent(disabledButton);
    // No scroll bars are drawn, but the last flag still allows scrolling sideways without one.
    scroll.setScrollBarsShown(false, false, false, true);
    cursorView.setInterceptsMouseClicks(false, false);
    updateStyleLabel();
    updateGrooveLabel();
}

// Observers go first so that no notification reaches a screen being torn down. The node holds a
// pointer to previewEngine, a member of this screen, so it has to let go of it here. previewedNode
// is only compared, not dereferenced, since the node it pointed to may be gone after a project
// change.
DrumsViewController::~DrumsViewController()
{
    shownObservers.removeAll();
    if (auto* node = drumsNode(); node != nullptr && node == previewedNode) node->setPreview(nullptr);
}

// Finds a button by the component ID given in the constructor; an unknown ID throws
// std::out_of_range.
juce::Button& DrumsViewController::button(const juce::String& id) const
{
    for (const juce::Button* control :
         std::initializer_list<const juce::Button*>{&stylePrev, &styleNext, &groovePrev, &grooveNext, &previewButton,
                                                    &randomButton, &playButton, &loopButton, &bpmButton, &mixToggle,
                                                    &disabledButton})
        if (control->getComponentID() == id) return const_cast<juce::Button&>(*control);
    throw std::out_of_range("no button " + id.toStdString());
}

const juce::Label& DrumsViewController::label(const juce::String& id) const
{
    const std::pair<const char*, const juce::Label*> labels[] = {
        {"styleLabel", &styleLabel},           {"grooveLabel", &grooveLabel},
        {"snareStyleLabel", &snareStyleLabel}, {"snareGrooveLabel", &snareGrooveLabel},
        {"snarePatternLabel", &snarePatternLabel}, {"snareMessageLabel", &snareMessageLabel}};
    for (const auto& [name, shown] : labels)
        if (id == name) return *shown;
    throw std::out_of_range("no label " + id.toStdString());
}

// The node of the project's drum track: the first of its channel type.
DrumsTrackNode* DrumsViewController::drumsNode() const
{
    auto* engine = QN::DAW::Engine::getInstance();
    const auto ids = engine->getNodeIdsWithChannelType(drumsChannelType);
    if (ids.isEmpty()) return nullptr;
    // The cast gives null when the node is of another class, so callers need one null check for
    // both a missing and an unsuitable node.
    return dynamic_cast<DrumsTrackNode*>(engine->getNodeById(ids.getFirst()));
}

// The catalogue.

juce::String DrumsViewController::fileNameForStyle(int style, int groove, int pattern) const
{
    return DrumCatalogue::patternName(styles[size_t(style)], groove, pattern);
}

// The button's index in circleArray is its place on the circle, which roleAtPosition turns into
// the pattern's role. The button must be one of the circle's own sectors.
juce::String DrumsViewController::getFileNameForButton(const DrumsArcButton& patternButton) const
{
    const auto position = std::find_if(circleArray.begin(), circleArray.end(),
                                       [&](const auto& b) { return b.get() == &patternButton; }) -
                          circleArray.begin();
    return fileNameForStyle(currentStyle, currentGroove, DrumCatalogue::roleAtPosition(int(position)));
}

bool DrumsViewController::isRestsStyle() const { return DrumRests::isStyleRests(styles[size_t(currentStyle)]); }

// The step runs on a copy of the selection and both values are taken back, since a change of style
// may change the groove too. The sector captions and the groove picker depend on whether the new
// style is a rests style, so they are refreshed as well.
void DrumsViewController::stepStyle(int delta)
{
    DrumCatalogue::Selection choice{currentStyle, currentGroove};
    choice.stepStyle(styles, delta);
    currentStyle = choice.style;
    currentGroove = choice.groove;
    updateGrooveLabel();
    updateStyleLabel();
    updatePatternButtonsNames();
    updateGrooveSelectionVisibility();
}

void DrumsViewController::stepGroove(int delta)
{
    DrumCatalogue::Selection choice{currentStyle, currentGroove};
    choice.stepGroove(delta);
    currentGroove = choice.groove;
    // The sector captions do not depend on the groove, so the label is all that needs refreshing.
    updateGrooveLabel();
}

void DrumsViewController::updateStyleLabel()
{
    styleLabel.setText(styles[size_t(currentStyle)], juce::dontSendNotification);
}

void DrumsViewController::updateGrooveLabel()
{
    // Grooves count from zero inside and from one on screen: groove 0 reads "Groove 1".
    grooveLabel.setText("Groove " + juce::String(currentGroove + 1), juce::dontSendNotification);
}

void DrumsViewController::updatePatternButtonsNames()
{
    for (size_t p = 0; p < circleArray.size(); ++p)
        circleArray[p]->setLabelText(
            juce::String(DrumCatalogue::roleCaption(DrumCatalogue::roleAtPosition(int(p)), isRestsStyle())));
}

void DrumsViewController::updateGrooveSelectionVisibility() { grooveSelectionView.setVisible(!isRestsStyle()); }

// 141 points on a tablet; on a phone it grows with the screen's height to width.
float DrumsViewController::outerRadius() const
{
    const auto screen = referenceBounds(idiom);
    // The reference bounds are used, not the current size, so the radius stays the same when the
    // screen is resized. A phone reference of 320 by 480 would give 62.5 * 1.5 = 93.75.
    return idiom == Idiom::tablet ? 141.0f : 62.5f * float(screen.getHeight()) / float(screen.getWidth());
}

// The eight sectors around the circle view's centre, all switched off.
void DrumsViewController::setupCircle()
{
    // Builds only into an empty array; resized() clears it first when the sectors have to follow a
    // new size.
    if (!circleArray.empty()) return;
    const float inner = 85.0f;
    const float outer = outerRadius();
    for (int p = 0; p < 8; ++p)
    {
        auto sector = std::make_unique<DrumsArcButton>();
        // Every sector covers the whole circle view; its arc says which slice of the ring belongs
        // to it.
        sector->setBounds(circleView.getLocalBounds());
        sector->releasedFillColor = sector->releasedStrokeColor = juce::Colour(43, 45, 47);
        sector->pressedFillColor = juce::Colour::fromFloatRGBA(1.0f, 0.635f, 0.129f, 1.0f);
        sector->pressedStrokeColor = juce::Colour::fromFloatRGBA(0.975f, 0.552f, 0.115f, 1.0f);
        sector->arc = {DrumCatalogue::startDegreesAt(p), DrumCatalogue::sectorDegrees, inner, outer};
        sector->labelToInside = DrumCatalogue::captionInsideAt(p);
        sector->canDrag = true;
        sector->setComponentID("pattern" + juce::String(p));
        sector->setDelegate(this);
        circleView.addAndMakeVisible(*sector);
        circleArray.push_back(std::move(sector));
    }
    updatePatternButtonsNames();
    for (auto& sector : circleArray)
    {
        sector->applyChanges();
        sector->setStatus(false);
    }
    // Sectors are added after the mix strip whenever the circle is rebuilt, and would cover it if
    // it were not raised again.
    mixStrip.toFront(false);
}

// An empty name hides the three captions and leaves their old text in place. Any other name is
// split by the catalogue into style, groove and pattern.
void DrumsViewController::setSnareLabelsText(const juce::String& name)
{
    for (auto* caption : {&snareStyleLabel, &snareGrooveLabel, &snarePatternLabel})
        caption->setVisible(name.isNotEmpty());
    if (name.isEmpty()) return;
    const auto captions = DrumCatalogue::captionsOf(name.toStdString());
    snareStyleLabel.setText(captions.style, juce::dontSendNotification);
    snareGrooveLabel.setText(captions.groove, juce::dontSendNotification);
    snarePatternLabel.setText(captions.pattern, juce::dontSendNotification);
}

// The message takes up the same area as the three snare captions, so code that shows a lane
// message usually clears the captions with an empty name.
void DrumsViewController::setSnareMessageLabelText(const juce::String& text)
{
    snareMessageLabel.setText(text, juce::dontSendNotification);
    snareMessageLabel.setVisible(text.isNotEmpty());
}

// Life cycle: shown while it and every view above it are visible.

void DrumsViewController::followAppearance()
{
    // Being visible is not enough: without a parent, or with one hidden ancestor, the screen
    // counts as not shown.
    bool shown = isVisible() && getParentComponent() != nullptr;
    for (auto* up = getParentComponent(); shown && up != nullptr; up = up->getParentComponent())
        shown = up->isVisible();
    // The appeared flag turns repeated calls into single transitions, so a second call in the same
    // state does nothing.
    if (shown && !appeared) viewWillAppear();
    if (!shown && appeared) viewDidDisappear();
}

// Docked over the studio's arrangement on the tablet while it shows; standard everywhere else.
void DrumsViewController::chooseArrangement()
{
    const bool dock = idiom == Idiom::tablet && studio.isStudioSectionVisible();
    drumsRuler.setVisible(!dock);
    // The layout is redone only when docking changes, because resized() throws away and rebuilds
    // all the sectors.
    if (dock == docked) return;
    docked = dock;
    resized();
}

// The order matters. The arrangement is chosen before the lane is built, so the scroller has its
// final size, and the scroll position and cursor are updated after, as they need the lane. The
// handlers are then called by hand because whatever changed while the screen was hidden was not
// observed.
void DrumsViewController::viewWillAppear()
{
    appeared = true;
    chooseArrangement();
    rebuildFromProject();
    updateAutoScrollPosition();
    updateBpmButton();
    updateCursorPosition();
    mixStrip.updateMixViewControls();
    updatePatternButtonsNames();
    updateGrooveSelectionVisibility();
    updateLoop();
    transportNotificationObserver();
    looperActiveNotificationObserver();
    startTimer(refreshMs);
    // Clears any registrations left over, so a handler cannot be registered twice.
    shownObservers.removeAll();
    shownObservers.observe(names::Studio::transportStateDidChange, this,
                           &DrumsViewController::transportNotificationObserver);
    shownObservers.observe(names::Studio::loopChanged, this, &DrumsViewController::updateLoop);
    shownObservers.observe(names::Looper::active, this, &DrumsViewController::looperActiveNotificationObserver);
    shownObservers.observe(names::Core::bpmChanged, this, &DrumsViewController::updateBpmButton);
    shownObservers.observe(names::DrumLane::loopSelectionEnded, this, &DrumsViewController::loopSelectionEnded);
    shownObservers.observe(names::DrumLane::clipSelected, [this](const Platform::Notification&) {
        setSnareMessageLabelText("Tap the pattern to display the editing menu. Tap and hold the pattern to move it in the sequence.");
        setSnareLabelsText({});
    });
    shownObservers.observe(names::DrumLane::clipDragStarted, [this](const Platform::Notification&) {
        setSnareMessageLabelText("Drag out to\ndelete or double\ntap to copy");
        setSnareLabelsText({});
    });
    // The lane posts this after a drop and also after its patterns are deleted, so both clear the
    // hint.
    shownObservers.observe(names::DrumLane::clipDragEnded,
                           [this](const Platform::Notification&) { setSnareMessageLabelText({}); });
}

void DrumsViewController::viewDidDisappear()
{
    appeared = false;
    stopTimer();
    // The scroller must let go of the lane before the shared pointer is reset; false tells it not
    // to delete a lane it does not own.
    if (lane != nullptr) scroll.setViewedComponent(nullptr, false);
    lane.reset();
    shownObservers.removeAll();
}

// A new lane over the drum track's item, in the scroller, with the play cursor over it; the node plays the
// screen's preview from now on.
void DrumsViewController::rebuildFromProject()
{
    auto* node = drumsNode();
    // Without a drum track nothing is built, and after viewDidDisappear the lane stays null.
    if (node == nullptr) return;
    // The preview engine is attached once per node; a rebuild over the same node leaves it alone.
    if (node != previewedNode)
    {
        node->setPreview(&previewEngine);
        previewedNode = node;
    }
    // Detaches the old lane first, since the assignment below may destroy it while the scroller
    // still points to it.
    scroll.setViewedComponent(nullptr, false);
    lane = DrumsTrack::make(studio, node->getItem(), &scroll);
    scroll.setViewedComponent(lane.get(), false);
    lane->createClips();
    lane->updateClipsPositions(false);
    // Sets the ruler directly rather than waiting for the next scroll to report an offset.
    drumsRuler.setOffsetX(-double(scroll.getViewPositionX()));
    // The strip is given the address of this item, so it is kept in a member and not in a local.
    mixItem = node->getItem();
    mixStrip.setTrack(&mixItem, &studio);
    // Added after the clips so that it is drawn over them.
    lane->addAndMakeVisible(cursorView);
}

// Transport, loop learning and tempo.

void DrumsViewController::transportNotificationObserver() { playButton.setToggleState(studio.isPlaying(), juce::dontSendNotification); }

void DrumsViewController::playPressed()
{
    if (studio.isPlaying())
        studio.stop();
    else
    {
        // A lit loop button means that loop learning is still open, and Play then closes it by
        // looping to the end of the last clip. The start is the 0 set by loopPressed, or the start
        // of the first clip if one was already tapped: a tap on 4 to 8 keeps 4.
        if (!studio.anyTracksNeedFreeze() && loopButton.getToggleState() && lane != nullptr)
        {
            if (lane->setLoopCompleteTrack())
                studio.setLoopEnabled(true);
            else
                loopSelectionEnded();
        }
        studio.play();
    }
    setSnareMessageLabelText({});
}

void DrumsViewController::loopPressed()
{
    // The first press opens the learning with an empty, disabled loop at 0. A second press before
    // it is finished only closes it and does not bring the earlier loop back.
    const bool learning = !loopButton.getToggleState();
    loopButton.setToggleState(learning, juce::dontSendNotification);
    if (learning)
    {
        studio.setLoopStart(0.0f);
        studio.setLoopEnd(0.0f);
        studio.setLoopEnabled(false);
        setSnareLabelsText({});
    }
    if (lane != nullptr) lane->setLoopLearnMode(learning);
    drumsRuler.setLoopBlinkEnabled(learning);
    setSnareMessageLabelText(learning ? "Tap patterns\nto set loop length\nor tap Play button\nto set the whole sequence."
                                      : "");
}

// Runs from the lane's notification and also directly from playPressed, so it has to bear being
// called twice. setLoopLearnMode(false) posts nothing, so the two cannot call each other in a
// circle.
void DrumsViewController::loopSelectionEnded()
{
    loopButton.setToggleState(false, juce::dontSendNotification);
    if (lane != nullptr) lane->setLoopLearnMode(false);
    drumsRuler.setLoopBlinkEnabled(false);
    setSnareMessageLabelText({});
}

void DrumsViewController::updateLoop()
{
    drumsRuler.setLoopPosition(studio.getLoopStart(), studio.getLoopEnd());
    drumsRuler.setLoopEnabled(studio.isLooping());
}

// The mix strip fades in over the circle, or out.
void DrumsViewController::displayMix()
{
    const bool on = !mixToggle.getToggleState();
    mixToggle.setToggleState(on, juce::dontSendNotification);
    setSnareMessageLabelText({});
    auto& animator = juce::Desktop::getInstance().getAnimator();
    if (on)
    {
        // Made transparent before it is shown, so the fade starts from nothing instead of flashing
        // at full strength.
        mixStrip.setAlpha(0.0f);
        mixStrip.setVisible(true);
        mixStrip.toFront(false);
        mixStrip.updateMixViewControls();
    }
    animator.animateComponent(&mixStrip, mixStrip.getBounds(), on ? 1.0f : 0.0f, 300, false, 1.0, 1.0);
    // Hides the strip once the 300 ms fade is over. The toggle is read again because the strip may
    // have been reopened in the meantime. The strip is a member of this screen, so its pointer is
    // tested first: if it is null, the screen is gone and mixToggle must not be touched.
    if (!on) juce::Timer::callAfterDelay(300, [strip = juce::Component::SafePointer<DrumsMixView>(&mixStrip), this] {
        if (strip != nullptr && !mixToggle.getToggleState()) strip->setVisible(false);
    });
}

void DrumsViewController::displayExportSheet()
{
    // The sheet's actions run after this method has returned, when the screen may no longer exist.
    juce::Component::SafePointer<DrumsViewController> self(this);
    QNUEAlertController::presentAlertControllerWithTitle(
        "Export Sequence", std::nullopt,
        {QNUEAlertAction::actionWithTitle("Copy", 0, [self] { if (self != nullptr) self->sequenceExport.onCopyExport(); }),
         QNUEAlertAction::actionWithTitle("File Sharing", 0,
                                          [self] { if (self != nullptr) self->sequenceExport.onFileSharingExport(); }),
         QNUEAlertAction::actionWithTitle("Cancel", 1)});
}

void DrumsViewController::bpmButtonPressed()
{
    // The click that follows a long press is swallowed here, and the flag is reset for the next
    // tap.
    if (std::exchange(bpmHeld, false)) return;
    if (metronomeManager == nullptr || !metronomeManager->tapTempoTap()) return;
    setTempoKeepingBeat(metronomeManager->tapTempoBpm());
}

void DrumsViewController::bpmLongPressed()
{
    // Set before the null check, so the click after the hold is ignored even without a metronome.
    bpmHeld = true;
    if (metronomeManager == nullptr) return;
    constexpr int pickerHeight = 260;
    bpmPicker.setBounds(0, getHeight() - pickerHeight, getWidth(), pickerHeight);
    bpmPicker.setBPM(metronomeManager->getTempo());
    addAndMakeVisible(bpmPicker);
}

void DrumsViewController::didSelectBPM(float bpm)
{
    if (metronomeManager != nullptr) setTempoKeepingBeat(bpm);
}

// The cursor stays on its beat at the new tempo.
void DrumsViewController::setTempoKeepingBeat(float bpm)
{
    // The beat is read before the tempo changes and written back after. Both callers have checked
    // metronomeManager, which is used here without a check.
    const double beat = studio.getPositionInBeats();
    metronomeManager->setTempo(bpm);
    studio.setPositionInBeats(float(beat));
    updateBpmButton();
}

void DrumsViewController::updateBpmButton()
{
    if (metronomeManager == nullptr) return;
    // One decimal is always shown: 120 reads "120.0".
    bpmButton.setButtonText(juce::String::formatted("%2.1f", double(metronomeManager->getTempo())));
}

// The refresh: the cursor in whole beats, the page turn while playing and the glow.

void DrumsViewController::timerCallback()
{
    // While tracks are being frozen, the cursor, the page and the glow all stay as they were.
    if (studio.isFreeezing()) return;
    updateCursorPosition();
    updateAutoScrollPosition();
    updateDrumGlow();
}

float DrumsViewController::cursorX() const
{
    // Rounded down to the current beat: at 10 points per beat, position 5.7 gives 50, so the
    // cursor jumps from beat to beat.
    return std::floor(float(studio.getPositionInBeats())) * pointsPerBeat;
}

void DrumsViewController::updateCursorPosition()
{
    if (!studio.isProjectLoaded() || lane == nullptr) return;
    cursorView.setBounds(int(cursorX()), 0, int(pointsPerBeat), 1);
    // Raised each time, as clips added after the cursor would otherwise cover it.
    cursorView.toFront(false);
}

void DrumsViewController::updateAutoScrollPosition()
{
    // The page follows the cursor only during playback, so a stopped lane stays where the user
    // scrolled it.
    if (!studio.isProjectLoaded() || !studio.isPlaying()) return;
    const float x = cursorX();
    // With a 300-point view at 0 and a 20-point margin, a cursor at 290 is past 280, so the view
    // moves to 290 and the cursor lands at its left edge. Near the lane's end the viewport limits
    // how far it goes.
    if (x > float(scroll.getViewPositionX() + scroll.getViewWidth()) - autoScrollMargin)
        scroll.setViewPosition(int(x), 0);
}

void DrumsViewController::updateDrumGlow()
{
    // The level is held within 0 to 1 for use as an alpha. With no drum node the glow keeps its
    // last value.
    if (const auto* node = drumsNode()) drumGlow.setAlpha(juce::jlimit(0.0f, 1.0f, node->getLevel()));
}

// Looper lock.

void DrumsViewController::looperActiveNotificationObserver()
{
    // While the looper is active, this button covers the whole screen and takes the clicks meant
    // for the controls below. Without a looper manager the screen stays unlocked.
    disabledButton.setVisible(looperManager != nullptr && looperManager->isActive());
    disabledButton.toFront(false);
}

void DrumsViewController::disabledPressed()
{
    Platform::NotificationCenter::shared().post(names::Screens::studioDisabledPressed);
}

// Layout: title, style and groove pickers on top, the circle with the snare in its middle, the buttons, and
// the lane along the bottom.
void DrumsViewController::resized()
{
    auto area = getLocalBounds();
    auto bar = area.removeFromTop(36);
    mixToggle.setBounds(bar.removeFromRight(60).reduced(6, 5));
    title.setBounds(bar.withTrimmedLeft(60));
    auto picker = area.removeFromTop(32).reduced(8, 2);
    const int ring = juce::roundToInt(2.0f * outerRadius()) + 8;
    // The circle takes what is left after 150 points for the buttons and the lane, but at least
    // the ring's diameter. On a tablet the ring is 2 * 141 + 8 = 290, so with 400 points left the
    // circle gets 290 and not 250.
    circleView.setBounds(area.removeFromTop(juce::jmax(ring, area.getHeight() - 150)));
    auto controls = area.removeFromTop(36).reduced(6, 5);
    const int w = controls.getWidth() / 5;
    for (auto* control : {&previewButton, &randomButton, &playButton, &loopButton, &bpmButton})
        control->setBounds(controls.removeFromLeft(w).reduced(2, 0));
    area = area.reduced(8, 4);
    // Docked, the ruler is hidden and its 10 points go to the lane.
    drumsRuler.setBounds(area.removeFromTop(docked ? 0 : 10));
    scroll.setBounds(area);
    auto styleRow = picker.removeFromLeft(picker.getWidth() / 2);
    stylePrev.setBounds(styleRow.removeFromLeft(30));
    styleNext.setBounds(styleRow.removeFromRight(30));
    styleLabel.setBounds(styleRow);
    grooveSelectionView.setBounds(picker);
    auto grooveRow = grooveSelectionView.getLocalBounds();
    groovePrev.setBounds(grooveRow.removeFromLeft(30));
    grooveNext.setBounds(grooveRow.removeFromRight(30));
    grooveLabel.setBounds(grooveRow);
    // In this screen's coordinates, which suits the snare, glow and info views as siblings of the
    // circle view. The mix strip is a child of the circle view and is therefore centred on its
    // local bounds.
    const auto middle = circleView.getBounds().getCentre();
    snareView.setBounds(snareView.frameBounds().withCentre(middle));
    drumGlow.setBounds(snareView.getBounds().expanded(10));
    infoView.setBounds(juce::Rectangle<int>(160, 110).withCentre(middle));
    auto info = infoView.getLocalBounds();
    snareMessageLabel.setBounds(info);
    for (auto* caption : {&snareStyleLabel, &snareGrooveLabel, &snarePatternLabel})
        caption->setBounds(info.removeFromTop(info.getHeight() / 3 + 1));
    mixStrip.setBounds(juce::Rectangle<int>(juce::roundToInt(2.0f * outerRadius()), juce::roundToInt(2.0f * outerRadius()))
                           .withCentre(circleView.getLocalBounds().getCentre()));
    disabledButton.setBounds(getLocalBounds());
    // The sectors' bounds come from the circle view, so they are detached, destroyed and built
    // anew, and any lit sector comes back switched off.
    for (auto it = circleArray.rbegin(); it != circleArray.rend(); ++it)
        circleView.removeChildComponent(it->get());
    circleArray.clear();
    setupCircle();
    // Lays the clips out again so that the lane is at least as wide as the resized scroller.
    if (lane != nullptr) lane->updateClipsPositions(false);
}

void DrumsViewController::paint(juce::Graphics& g)
{
    g.fillAll(background);
    g.setColour(juce::Colour(0xff2a2b2e));
    g.fillRect(scroll.getBounds());
}
