// The cabinet screen's carousels: the cabinet's and the microphones' (one for both microphones), in popovers
// of their selector buttons on tablets and in a drawer under the top bar on phones.
#include "ui/amps/cabinet/CabViewController.h"
#include "ui/kit/QNTooltips.h"
#include "ui/kit/ViewAnimation.h"

#include <algorithm>

namespace
{
constexpr juce::Point<float> cabThumbnail{77.0f, 80.0f}, micThumbnail{68.0f, 80.0f}, micSelectionOffset{0.0f, 2.0f};
constexpr double micShadowHeight = 8.0, micShadowInset = 20.0;
} // namespace

void CabViewController::setupCarousels()
{
    // Set up before a carousel can open, because presentPopover, titleButtonPressed and
    // closeCarousel call it without a null check to clear the button that marks the current
    // carousel. A popover's dismissal runs it too, so it reaches the screen through a SafePointer.
    carouselCompletion = [self = juce::Component::SafePointer<CabViewController>(this)] {
        if (!self) return;
        if (self->cabSelector) self->cabSelector->setToggleState(false, juce::dontSendNotification);
        for (juce::Button* b : {&self->leftMicSelector, &self->rightMicSelector, &self->cabTitle, &self->leftMicTitle,
                                &self->rightMicTitle})
            b->setToggleState(false, juce::dontSendNotification);
    };
    cabPicker.configureFromJson(cabCarouselFile);
    cabPicker.setThumbnailSize(cabThumbnail);
    cabPicker.carouselWidth = carouselWidth;
    cabPicker.rebuildViews();
    micPicker.configureFromJson(micCarouselFile);
    micPicker.setThumbnailSize(micThumbnail);
    micPicker.setThumbnailSelectedLayerOffset(micSelectionOffset);
    micPicker.setThumbnailShadowHeight(micShadowHeight);
    micPicker.setThumbnailShadowInset(micShadowInset);
    micPicker.carouselWidth = carouselWidth;
    micPicker.rebuildViews();
}

void CabViewController::presentPopover(VNCarousel& picker, juce::Button& sender, int height)
{
    // The old popover goes first, since the new one may take the same picker. The buttons are
    // cleared before the sender is marked because the section is read back from the left
    // selector's toggle: on means mic 1, off means mic 2.
    popover.reset();
    carouselCompletion();
    sender.setToggleState(true, juce::dontSendNotification);
    picker.deselectAllCovers();
    const int section = &picker == &cabPicker ? cabSection : leftMicSelector.getToggleState() ? mic1Section : mic2Section;
    picker.setupForSection(section, false);
    popover = std::make_unique<Popover>(Popover::hostFor(*this), picker, sender, juce::Point<int>(carouselWidth, height));
    if (auto* help = QNTooltips::shared().helpButton()) popover->setPassthroughViews({help});
    popover->didDismiss = [self = juce::Component::SafePointer<CabViewController>(this)] {
        if (self) self->carouselCompletion();
    };
}

void CabViewController::cabSelectorPressed()
{
    if (!cabSelector) return;
    // The height is capped: content 600 high gives a popover of 480, content 300 high one of 300.
    presentPopover(cabPicker, *cabSelector, int(std::min(cabPicker.getContentHeight(), double(maxCarouselHeight))));
}

// A press while the microphone carousel is on screen does nothing.
void CabViewController::micButtonPressed(juce::Button& sender)
{
    // didDismiss leaves `popover` set, so the parent check tells a popover still on screen from
    // one already dismissed.
    if (popover && &popover->content() == &micPicker && popover->getParentComponent()) return;
    presentPopover(micPicker, sender, int(micPicker.getContentHeight()));
}

// The first selected title decides: the cabinet, mic 1 or mic 2.
void CabViewController::updateCarouselSelection()
{
    const std::pair<juce::Button*, int> choices[] = {
        {&cabTitle, cabSection}, {&leftMicTitle, mic1Section}, {&rightMicTitle, mic2Section}};
    const auto chosen = std::ranges::find_if(choices, [](const auto& c) { return c.first->getToggleState(); });
    // With no title selected both pickers stay as they are; openCarousel makes sure one is
    // selected before it calls this.
    if (chosen == std::end(choices)) return;
    VNCarousel& picker = chosen->second == cabSection ? cabPicker : micPicker;
    picker.deselectAllCovers();
    picker.setupForSection(chosen->second, false);
    picker.updateVisibleCovers();
}

bool CabViewController::isCarouselOpen() const
{
    // The handle's place is the drawer's state. Closed, its centre lies at 44 + 10 = 54, which is
    // not past the limit; under an open container 200 high it lies at 254.
    return handle.getBounds().getCentreY() > topBarHeight + handle.getHeight() / 2;
}

void CabViewController::plusPressed()
{
    // openCarousel parents both pickers whichever title is selected, and they stay until the
    // closing slide ends, so the cabinet's picker stands for the whole drawer.
    if (cabPicker.getParentComponent() != nullptr)
        closeCarousel();
    else
        openCarousel(true);
}

// The selected title closes the drawer; another one shows its carousel, at once when the drawer is open.
void CabViewController::titleButtonPressed(juce::Button& sender)
{
    // Clicking does not toggle the titles, so the state read here is the one from before the
    // press.
    if (sender.getToggleState()) return closeCarousel();
    const bool wasOpen = isCarouselOpen();
    carouselCompletion();
    sender.setToggleState(true, juce::dontSendNotification);
    openCarousel(!wasOpen);
}

void CabViewController::carouselHandleDragged(juce::Point<float> velocity)
{
    // The sign of the vertical velocity decides: upwards closes, while downwards or exactly zero
    // opens.
    if (velocity.y < 0.0f)
        closeCarousel();
    else
        openCarousel(true);
}

void CabViewController::openCarousel(bool animated)
{
    QNTooltips::shared().closeTips();
    // The plus button and the handle can open the drawer with no title selected; the cabinet is
    // then the default. This comes first because the visibility, the section and the handle's
    // place below all follow the titles.
    if (!cabTitle.getToggleState() && !leftMicTitle.getToggleState() && !rightMicTitle.getToggleState())
        cabTitle.setToggleState(true, juce::dontSendNotification);
    cabPicker.setBounds(cabContainer.getLocalBounds());
    cabContainer.addAndMakeVisible(cabPicker);
    micPicker.setBounds(micContainer.getLocalBounds());
    micContainer.addAndMakeVisible(micPicker);
    cabContainer.setVisible(cabTitle.getToggleState());
    micContainer.setVisible(!cabTitle.getToggleState());
    updateCarouselSelection();
    showDrawer(true, animated);
}

void CabViewController::closeCarousel()
{
    QNTooltips::shared().closeTips();
    // Clearing the titles leaves the containers' visibility alone, so showDrawer still slides out
    // the one that was on show.
    carouselCompletion();
    showDrawer(false, true);
}

// The plus button turns to a cross while the drawer is out; the containers hang below the bar or tuck behind
// it, the handle under the chosen one. The titles take no presses while the drawer moves.
void CabViewController::showDrawer(bool open, bool animated)
{
    for (juce::Button* b : {&cabTitle, &leftMicTitle, &rightMicTitle}) b->setInterceptsMouseClicks(false, false);
    const auto plusCentre = plus.getBounds().getCentre().toFloat();
    // A turn of 0.75 pi is 135 degrees, about the button's own centre; closing restores the
    // identity transform.
    plus.setTransform(open ? juce::AffineTransform::rotation(plusOpenTurn, plusCentre.x, plusCentre.y)
                           : juce::AffineTransform());
    const int t = topBarHeight, h = handle.getHeight();
    const auto atCentreY = [](juce::Component& view, int y) {
        return ViewMove{&view, view.getBounds().withCentre({view.getBounds().getCentreX(), y}), view.getAlpha()};
    };
    // Matters for opening alone: with a container 300 high the handle's centre goes to 44 + 300 +
    // 10 = 354, and closing brings it back to 54.
    const int shown = cabTitle.getToggleState() ? cabContainer.getHeight() : micContainer.getHeight();
    std::vector<ViewMove> moves{atCentreY(handle, open ? t + shown + h / 2 : t + h / 2)};
    // A hidden container moves at once: the animator would show it.
    for (VNCarouselContainer* container : {&cabContainer, &micContainer})
    {
        // A container 300 high is centred at 194 when open, its top at the bar's lower edge, and
        // at -106 when closed, its bottom on that same edge.
        const ViewMove move = atCentreY(*container, open ? t + container->getHeight() / 2 : t - container->getHeight() / 2);
        if (container->isVisible())
            moves.push_back(move);
        else
            container->setBounds(move.bounds);
    }
    animateViews(moves, animated ? slideSeconds : 0.0, [self = juce::Component::SafePointer<CabViewController>(this), open] {
        if (!self) return;
        for (juce::Button* b : {&self->cabTitle, &self->leftMicTitle, &self->rightMicTitle})
            b->setInterceptsMouseClicks(true, true);
        // The pickers are detached after the slide, not before it, or the container would travel
        // out empty.
        if (!open)
        {
            self->cabContainer.removeChildComponent(&self->cabPicker);
            self->micContainer.removeChildComponent(&self->micPicker);
        }
        self->displayTipsIfNecessary();
    });
}
