// The tablet pedalboard: the panels side by side in quarters under the top bar of slot selectors, the
// carousel a popover of the tapped selector, a panel dragged sideways to reorder and flicked up to remove.
#include "app/core/AppManager.h"
#include "platform/base/Notifications.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/QNTooltips.h"
#include "ui/kit/ViewAnimation.h"
#include "ui/main/controls/UXKnob.h"
#include "ui/main/controls/UXKnobCursorVerticalBottom.h"
#include "ui/main/controls/UXLevelCursor.h"
#include "ui/stomps/StompControllerBase.h"
#include "ui/stomps/StompViewController.h"

#include <cmath>

namespace
{
constexpr int selectorInset = 8;
constexpr int acousticCarouselHeight = 372;

// The touches a panel's drag leaves to the controls: the knobs', the faders' and the cursors', and a
// button's opaque part (the transparent part of its image, where the panel shows through, takes the drag).
bool dragReceivesTouch(const juce::Component& panel, const juce::Component* touched, juce::Point<int> at)
{
    // The panel's own background, or no component at all, leaves the touch to the drag.
    if (touched == nullptr || touched == &panel) return true;
    if (dynamic_cast<const UXKnob*>(touched) || dynamic_cast<const UXLevelCursor*>(touched) ||
        dynamic_cast<const UXKnobCursorVerticalBottom*>(touched))
        return false;
    if (const auto* button = dynamic_cast<const UXButton*>(touched))
    {
        const NamedImage& shown = button->shownImage();
        // With no picture to test, the whole button keeps its touches.
        if (!shown.isValid() || touched->getWidth() <= 0 || touched->getHeight() <= 0) return false;
        const juce::Image& image = shown.image;
        // Converts the point to the button's coordinates, then to image pixels: on a button 40
        // points wide with an image of 80 pixels, x 10 reads pixel 20.
        const auto local = touched->getLocalPoint(&panel, at).toFloat() *
                           juce::Point<float>(float(image.getWidth()) / float(touched->getWidth()),
                                              float(image.getHeight()) / float(touched->getHeight()));
        const int x = int(local.x), y = int(local.y);
        if (x < 0 || y < 0 || x >= image.getWidth() || y >= image.getHeight()) return true;
        return image.getPixelAt(x, y).getFloatAlpha() < 0.01f;
    }
    return true;
}

// A drag begins when it goes more sideways than up or down, or as a flick up.
bool dragBegins(juce::Point<float> v, float flickUp)
{
    // With `flickUp` at 500, a velocity of (100, -600) is a flick and (300, -100) a sideways drag,
    // while (100, -300) is neither and is refused. So is a drag with equal speeds both ways that
    // is too slow for a flick.
    const bool flick = v.y < -flickUp && std::abs(v.y) > std::abs(v.x);
    return std::abs(v.y) < std::abs(v.x) || flick;
}
} // namespace

void StompViewController::setupViewsiPad()
{
    setPaintingIsUnclipped(true);
    bar.setImage(ImageStore::shared().imageNamed("PedalboardTopBar").image);
    bar.setImagePlacement(juce::RectanglePlacement::stretchToFit);
    addAndMakeVisible(bar);
    for (size_t slot = 0; slot < selectors.size(); ++slot)
    {
        selectors[slot] = std::make_unique<StompSelectorButton>(int(slot));
        selectors[slot]->onClick = [this, slot] { stompSelectorPressed(int(slot)); };
        // A selector is made for each place, but those without a section stay hidden;
        // addChildComponent keeps the visibility set here.
        selectors[slot]->setVisible(slot < sections.size());
        bar.addChildComponent(*selectors[slot]);
    }
    picker.carouselWidth = tabletCarouselWidth;
    feedKill.setVisible(core.edition().find("vantoracoustic") != std::string::npos);
    rebuildStomps();
    updateStompsPositionsPad();
}

void StompViewController::placeTabletStomp(int slot)
{
    StompControllerBase& panel = *stomps[size_t(slot)];
    // Inserted at the bar's own depth, which puts the panel right behind the bar and above what
    // was already below it.
    addAndMakeVisible(panel, getIndexOfChildComponent(&bar));
    updateStompsPositionsPad();
    if (panelDrags.size() < stomps.size()) panelDrags.resize(stomps.size());
    // The recogniser belongs to this one panel and its callback refers to it, so a new panel in
    // the slot needs a new recogniser. `panelDrags` runs parallel to `stomps`: entry n is the drag
    // of panel n.
    auto drag = std::make_unique<PanRecogniser>(panel);
    drag->onPan = [this, &panel](const PanRecogniser::Pan& pan) { stompContainerDraggedPad(panel, pan); };
    panelDrags[size_t(slot)] = std::move(drag);
}

PanRecogniser* StompViewController::panelDrag(int slot) const
{
    return size_t(slot) < panelDrags.size() ? panelDrags[size_t(slot)].get() : nullptr;
}

void StompViewController::updateStompsPositionsPad()
{
    const int quarter = getWidth() / 4;
    bar.setBounds(0, 0, getWidth(), tabletStompTop);
    for (size_t slot = 0; slot < selectors.size(); ++slot)
        if (selectors[slot])
        {
            // At a width of 1024 a quarter is 256, so the selector of slot 2 starts its column at
            // `firstStompX` + 512.
            const int left = firstStompX + quarter * int(slot);
            selectors[slot]->setBounds(juce::Rectangle<int>(left, 0, quarter, tabletStompTop).reduced(selectorInset, 2));
        }
    for (size_t slot = 0; slot < stomps.size(); ++slot)
        if (auto* panel = stomps[slot].get(); panel && panel->getParentComponent() == this)
            panel->setBounds(stompCentreX(int(slot)) - stompWidth / 2, tabletStompTop, stompWidth, stompHeight);
    feedKill.setBounds(0, postFxTop, edgeButtonWidth, edgeButtonHeight);
    postFx.setBounds(postFxFrame());
}

int StompViewController::stompCentreX(int slot) const
{
    const int quarter = getWidth() / 4;
    // Must agree with the columns of updateStompsPositionsPad, since the reorder animations send
    // panels to these centres: at a width of 1024, slot 2 gives `firstStompX` + 512 + 128.
    return firstStompX + quarter * slot + quarter / 2;
}

int StompViewController::indexUnderPoint(int x) const
{
    // The slots here divide the full width, without `firstStompX`: at 1024 with four slots, x 600
    // lies in slot 2. A point left of the view gives slot 0 and one beyond its right edge the
    // last. `stomps` must not be empty, as its size divides.
    const int count = int(stomps.size());
    const int width = getWidth() / count;
    for (int slot = 0; slot < count; ++slot)
        if (width * slot <= x && x < width * (slot + 1)) return slot;
    return x >= getWidth() ? count - 1 : 0;
}

void StompViewController::deselectSelectors()
{
    // Needs the selectors that setupViewsiPad makes, as none is checked for null.
    for (auto& selector : selectors)
        selector->setSelected(false);
}

double StompViewController::preferredCarouselHeight() const
{
    if (core.edition().find("vantoracoustic") != std::string::npos) return acousticCarouselHeight;
    return std::min(picker.getContentHeight(), double(tabletCarouselMaxHeight));
}

void StompViewController::stompSelectorPressed(int slot)
{
    // A tap while the popover is showing changes nothing. A dismissed popover stays allocated
    // until the next tap frees it here; its own dismissal callback only clears the selectors.
    if (popover && popover->getParentComponent()) return;
    popover.reset();
    deselectSelectors();
    StompSelectorButton& sender = *selectors[size_t(slot)];
    sender.setSelected(true);
    current = slot;
    picker.rebuildViews();
    picker.deselectAllCovers();
    updateCarouselSelection(false);
    popover = std::make_unique<Popover>(Popover::hostFor(*this), picker, sender,
                                        juce::Point<int>(tabletCarouselWidth, int(preferredCarouselHeight())));
    if (auto* help = QNTooltips::shared().helpButton()) popover->setPassthroughViews({help});
    popover->didDismiss = [self = juce::Component::SafePointer<StompViewController>(this)] {
        if (self) self->deselectSelectors();
    };
}

void StompViewController::stompContainerDraggedPad(StompControllerBase& dragged, const PanRecogniser::Pan& pan)
{
    // One panel at a time: the others' drags are ignored until dragEnded clears the pointer.
    if (draggedPanel != nullptr && draggedPanel.getComponent() != &dragged) return;
    switch (pan.phase)
    {
    case PanRecogniser::Phase::began: dragBegan(dragged, pan); break;
    case PanRecogniser::Phase::changed:
        // A refused or flicked drag has no reorder under way, so its movements don't shift the
        // panel.
        if (reorderStarted) dragChanged(dragged, pan);
        break;
    case PanRecogniser::Phase::ended: dragEnded(dragged); break;
    }
}

void StompViewController::dragBegan(StompControllerBase& dragged, const PanRecogniser::Pan& pan)
{
    // Tests the point where the finger went down, not where it has got to: position (130, 200)
    // with translation (12, 3) gives (118, 197), in the panel's coordinates.
    const juce::Point<int> start = (pan.position - pan.translation).roundToInt();
    // Remembered until the drag ends, because dragEnded must then undo nothing.
    dragRefused = !dragBegins(pan.velocity, flickUpVelocity) ||
                  !dragReceivesTouch(dragged, dragged.getComponentAt(start), start);
    if (dragRefused) return;
    draggedPanel = &dragged;
    for (size_t slot = 0; slot < stomps.size(); ++slot)
    {
        StompControllerBase* panel = stomps[slot].get();
        if (!panel) continue;
        if (panel == &dragged)
            originalReorderIndex = int(slot);
        else
            panel->setInterceptsMouseClicks(false, false);
    }
    dragged.sectionSwapBegan();
    const juce::Point<float> v = pan.velocity;
    if (std::abs(v.y) > std::abs(v.x) && v.y < -flickUpVelocity)
    {
        reorderStarted = false;
        // The section is copied into the callback, which runs after the slide, when
        // `originalReorderIndex` may belong to another drag. The panel leaves by the top first,
        // then its MIDI associations are deleted and the section gets the empty model.
        const Section section = sections[size_t(originalReorderIndex)];
        animateViews({{&dragged, dragged.getBounds().withY(-dragged.getBottom()), dragged.getAlpha()}},
                     tabletSlideSeconds, [this, section] {
                         core.midiManager().deleteAssociations(index(section), Controllers::midiSource);
                         core.selectModel(emptyStompModel, section, false);
                     });
        return;
    }
    // The order sets the depth: the dragged panel over its neighbours, the bar over it, and the
    // buttons over the bar.
    dragged.toFront(false);
    bar.toFront(false);
    bringButtonsToFront();
    originalReorderX = pan.position.x;
    reorderStarted = true;
}

void StompViewController::dragChanged(StompControllerBase& dragged, const PanRecogniser::Pan& pan)
{
    // The position is relative to the panel, which moves along, so the difference from the grab
    // point is the step still to make: grabbed at x 50 and now at 57, the panel moves 7 to the
    // right.
    dragged.setTopLeftPosition(dragged.getX() + juce::roundToInt(pan.position.x - originalReorderX), dragged.getY());
    const int slot = indexUnderPoint(dragged.getBounds().getCentreX());
    if (slot == originalReorderIndex) return;
    // The two slots trade places and those between stay put: from slot 0 straight to slot 2, slot
    // 1 is untouched. Panels, recognisers and the core's sections must swap together, or a slot's
    // drag or sound would belong to the wrong panel.
    std::swap(stomps[size_t(slot)], stomps[size_t(originalReorderIndex)]);
    std::swap(panelDrags[size_t(slot)], panelDrags[size_t(originalReorderIndex)]);
    core.swapModelInSection(sections[size_t(originalReorderIndex)], sections[size_t(slot)]);
    // The next swap starts from here, so one drag can pass through several slots.
    originalReorderIndex = slot;
    updateOtherStompsPositions(dragged);
}

void StompViewController::dragEnded(StompControllerBase& dragged)
{
    // A refused drag disabled no panel and announced no swap, so there is nothing to restore.
    if (dragRefused)
    {
        dragRefused = false;
        return;
    }
    // After a flick this part is skipped, as the panel is on its way out, but touches are still
    // restored below.
    if (reorderStarted)
    {
        updateCurrentStompPositions();
        reorderStarted = false;
        updateCarouselSelection(false);
    }
    for (auto& panel : stomps)
        if (panel) panel->setInterceptsMouseClicks(true, true);
    dragged.sectionSwapEnded();
    draggedPanel = nullptr;
}

void StompViewController::updateOtherStompsPositions(const StompControllerBase& dragged)
{
    std::vector<ViewMove> moves;
    // The dragged panel is left out because the finger places it.
    for (size_t slot = 0; slot < stomps.size(); ++slot)
        if (auto* panel = stomps[slot].get(); panel && panel != &dragged)
            moves.push_back(centreXMove(*panel, stompCentreX(int(slot))));
    animateViews(moves, tabletSlideSeconds);
}

// The dropped panel settles in its slot; only then does every panel drive its slot's section.
void StompViewController::updateCurrentStompPositions()
{
    StompControllerBase* panel = stomps[size_t(originalReorderIndex)].get();
    if (!panel) return;
    animateViews({centreXMove(*panel, stompCentreX(originalReorderIndex))}, settleSeconds,
                 [self = juce::Component::SafePointer<StompViewController>(this)] {
                     if (!self) return;
                     // Every slot is set up again, not just the last two, since one drag may have
                     // swapped several pairs.
                     for (size_t slot = 0; slot < self->stomps.size(); ++slot)
                         if (auto* settled = self->stomps[slot].get())
                             settled->setup(self->sections[slot], self->core);
                     self->updateTitleButton();
                     self->updatePostFXButtonConstraint();
                 });
}
