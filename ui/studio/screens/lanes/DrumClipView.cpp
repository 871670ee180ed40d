/*
 * Lays out a drum clip's main pattern and fills as panels and keeps them in step with the clip's
 * item. Which properties the item has decides which panels show, where they lie and which one
 * carries the cymbal. A property change is handled later on the message thread, where just the
 * affected panels are refreshed. Drags of the clip or of a fill panel are converted to lane
 * coordinates and passed to the owner's callbacks.
 */
#include "ui/studio/screens/lanes/DrumClipView.h"

#include "daw/DawIdentifiers.h"
#include "daw/studio/DrumIdentifiers.h"

namespace IDs = QN::DAW::IDs;

namespace
{
const juce::Colour body{44, 45, 47};
const juce::Colour selectedBody = juce::Colour::fromFloatRGBA(1.0f, 0.635f, 0.129f, 1.0f);
constexpr int borderWidth = 2;
constexpr int inset = 5;
} // namespace

// The item must be bound before updateAll, since the update methods and resized() read it. The
// view is made as a shared pointer because the lanes get hold of it through shared_from_this().
std::shared_ptr<DrumClipView> DrumClipView::make(const QN::DAW::ProjectItem& clip)
{
    auto view = std::make_shared<DrumClipView>();
    view->bind(clip);
    view->updateAll();
    return view;
}

DrumClipView::DrumClipView()
{
    for (auto* panel : {&mainView, &preFillView, &postFillView})
        addChildComponent(panel);
    // Presses on the main panel fall through to the clip, so dragging there drags the clip. The
    // fill panels keep theirs and report their own drags.
    mainView.setInterceptsMouseClicks(false, false);
    preFillView.onDrag = [this](LaneDrag::Phase phase, const juce::MouseEvent& event)
    { if (onFillDrag) onFillDrag(phase, true, inLane(event)); };
    postFillView.onDrag = [this](LaneDrag::Phase phase, const juce::MouseEvent& event)
    { if (onFillDrag) onFillDrag(phase, false, inLane(event)); };
}

void DrumClipView::updateAll()
{
    updateFillView(mainView, DrumIDs::drumSampleName);
    updateFillView(preFillView, DrumIDs::drumPrefillSampleName);
    updateFillView(postFillView, DrumIDs::drumPostfillSampleName);
    updateCymbalState();
    updateSelectionState();
}

// Shows or hides one panel by whether its property exists, then lays out all three, since a fill
// that comes or goes changes the main panel's place. The layout has to come last: it also hides
// the main panel when both fills are present, overriding the visibility set here.
void DrumClipView::updateFillView(DrumFillView& panel, const juce::Identifier& property)
{
    const bool present = item().hasProperty(property);
    panel.setVisible(present);
    if (present) panel.setCaptions(DrumFillView::captionsFor(item().getProperty(property).toString()));
    resized();
}

// A pre-fill starts the clip and takes the mark from the main panel. A post-fill comes last, so it
// never shows one.
void DrumClipView::updateCymbalState()
{
    const bool cymbal = item().hasProperty(DrumIDs::drumCymbalSampleName);
    const bool onPreFill = item().hasProperty(DrumIDs::drumPrefillSampleName);
    preFillView.setShowCymbal(cymbal && onPreFill);
    mainView.setShowCymbal(cymbal && !onPreFill);
    postFillView.setShowCymbal(false);
}

void DrumClipView::updateSelectionState()
{
    for (auto* panel : {&mainView, &preFillView, &postFillView})
        panel->setHighlighted(isClipSelected());
    repaint();
}

void DrumClipView::hideLabels(bool hide)
{
    hidden = hide;
    for (auto* panel : {&mainView, &preFillView, &postFillView})
        panel->hideLabels(hide);
}

int DrumClipView::compare(const DrumClipView& other) const
{
    const float mine = float(item().getProperty(IDs::playStartBeat));
    const float theirs = float(other.item().getProperty(IDs::playStartBeat));
    return mine > theirs ? 1 : (mine < theirs ? -1 : 0);
}

void DrumClipView::paint(juce::Graphics& g)
{
    g.fillAll(isClipSelected() ? selectedBody : body);
    g.setColour(juce::Colours::black);
    g.drawRect(getLocalBounds(), borderWidth);
}

// Fills take the halves; the main pattern takes the whole clip when it stands alone (or is hidden behind two
// fills), else the half a single fill leaves, outlined.
void DrumClipView::resized()
{
    const int w = getWidth(), h = getHeight(), half = w / 2;
    // At 100 by 60 the halves are x 5 to 50 and 50 to 95, and a main panel alone spans 5 to 95;
    // all are 50 high.
    const juce::Rectangle<int> left(inset, inset, half - inset, h - 2 * inset);
    const juce::Rectangle<int> right(half, inset, half - inset, h - 2 * inset);
    preFillView.setBounds(left);
    postFillView.setBounds(right);
    const bool pre = item().hasProperty(DrumIDs::drumPrefillSampleName);
    const bool post = item().hasProperty(DrumIDs::drumPostfillSampleName);
    if (pre == post)
    {
        mainView.setBounds(inset, inset, w - 2 * inset, h - 2 * inset);
        mainView.setBorderColour(juce::Colours::transparentBlack);
    }
    else
    {
        // A lone post-fill sits on the right and leaves the main pattern the left half; a lone
        // pre-fill does the opposite.
        mainView.setBounds(post ? left : right);
        mainView.setBorderColour(juce::Colours::black);
    }
    mainView.setVisible(!(pre && post) && item().hasProperty(DrumIDs::drumSampleName));
}

// The update runs after the current call returns, when the view may already be gone; the
// SafePointer is then null and the change is dropped. The item is read at that later time, so
// several quick changes all show the newest values. A pre-fill change also moves the cymbal mark,
// which a post-fill change cannot do.
void DrumClipView::itemPropertyChanged(const juce::Identifier& property)
{
    juce::Component::SafePointer<DrumClipView> self(this);
    juce::MessageManager::callAsync(
        [self, property]
        {
            if (self == nullptr) return;
            if (property == IDs::isSelected) self->updateSelectionState();
            else if (property == DrumIDs::drumSampleName) self->updateFillView(self->mainView, property);
            else if (property == DrumIDs::drumPrefillSampleName)
            {
                self->updateFillView(self->preFillView, property);
                self->updateCymbalState();
            }
            else if (property == DrumIDs::drumPostfillSampleName) self->updateFillView(self->postFillView, property);
            else if (property == DrumIDs::drumCymbalSampleName) self->updateCymbalState();
        });
}

// Converts from the component that got the event, the clip or a fill panel. Lane coordinates stay
// steady while the clip moves under the pointer. Without a parent the position comes back
// unconverted.
juce::Point<float> DrumClipView::inLane(const juce::MouseEvent& event) const
{
    const auto* lane = getParentComponent();
    return lane == nullptr ? event.position : lane->getLocalPoint(event.eventComponent, event.position);
}

// A clip that is in no lane has no lane position to report, so its drag is dropped.
void DrumClipView::handleDrag(LaneDrag::Phase phase, const juce::MouseEvent& event)
{
    if (onDrag && getParentComponent() != nullptr) onDrag(phase, inLane(event));
}
