// The phone pedalboard: one panel a page of a paging view under the chain preview; the drag handle and the
// plus button open the chain, then the carousel that slides down under it.
#include "app/core/AppManager.h"
#include "platform/base/Notifications.h"
#include "ui/kit/QNTooltips.h"
#include "ui/kit/ViewAnimation.h"
#include "ui/main/carousel/SlidingCarousel.h"
#include "ui/main/controls/UXKnob.h"
#include "ui/main/controls/UXKnobCursorVerticalBottom.h"
#include "ui/main/controls/UXLevelCursor.h"
#include "ui/stomps/StompControllerBase.h"
#include "ui/stomps/StompViewController.h"

#include <cmath>

namespace
{
// With an open chain of 80 points the row starts at 102, so the handle, 20 points high, fits
// between the chain's bottom and the row.
constexpr int rowTop = StompChain::openHeight + 22;
constexpr int rowHeight = 26;
constexpr int sideButtonWidth = 40;
constexpr int pageControlHeight = 10;
// 135 degrees: a plus looks the same after each quarter turn, so this leaves it 45 degrees off, as
// a cross.
constexpr float plusOpenTurn = juce::MathConstants<float>::pi * 0.75f;

void showTips(bool carouselOpen, bool chainOpen)
{
    QNTooltips::shared().displayTipsIfNecessary(carouselOpen ? "StompOpen" : chainOpen ? "StompChain" : "Stomp");
}

// Controls that take sideways drags of their own keep the pages still.
bool keepsPagesStill(const juce::Component* touched)
{
    // A null `touched` fails each cast and ends as false, so the pages stay free to scroll.
    if (dynamic_cast<const UXLevelCursor*>(touched) || dynamic_cast<const UXKnobCursorVerticalBottom*>(touched))
        return true;
    const auto* knob = dynamic_cast<const UXKnob*>(touched);
    return knob != nullptr && knob->prefersHorizontalMovements;
}
} // namespace

void StompViewController::setupViewsiPhone()
{
    // `sections` must not be empty here: the chain maps its slot 0 to the first section and counts
    // on from there.
    chain.setFirstEngineSection(sections.front());
    chain.setNumSections(int(sections.size()));
    chain.setSource(this);
    chain.setDelegate(this);
    chain.setModelParametersDelegate(&core);
    chain.enableStompsInteraction(true);
    pages.setViewedComponent(&pagesContent, false);
    pages.setScrollBarsShown(false, false);
    pages.onPageChanged = [this](int page) { pageChanged(page); };
    // Listening to nested children too is what lets mouseDown see touches that land on a panel's
    // knobs and faders.
    pagesContent.addMouseListener(this, true);
    addAndMakeVisible(pages);
    dots.setNumberOfPages(int(sections.size()));
    title.setJustificationType(juce::Justification::centred);
    title.setColour(juce::Label::textColourId, juce::Colours::white);
    titleButton.onClick = [this] { plusPressed(); };
    bypass.setClickingTogglesState(false);
    bypass.onClick = [this] { bypassPressed(); };
    plus.onClick = [this] { plusPressed(); };
    for (juce::Component* view : {static_cast<juce::Component*>(&dots), static_cast<juce::Component*>(&title),
                                  static_cast<juce::Component*>(&titleButton), static_cast<juce::Component*>(&plus)})
        addAndMakeVisible(view);
    addAndMakeVisible(bypass);
    // Starts transparent because the chain starts closed; moveChainAndCarousel fades it in as the
    // title and dots fade out.
    bypass.setAlpha(0.0f);
    handleDrag = SlidingCarousel::setUpHandle(handle, [this](juce::Point<float> v) { carouselHandleDragged(v); });
    addAndMakeVisible(handle);
    // The order of adding is the depth: the container goes in before the chain, so it can wait
    // hidden behind the chain and slide out from under it.
    SlidingCarousel::setUpContainer(container);
    addAndMakeVisible(container);
    addAndMakeVisible(chain);
    // The plus button, turned into a cross, closes the carousel that hangs over its row.
    plus.toFront(false);
    rebuildStomps();
}

// The slot must already hold a panel, since it is dereferenced unchecked. The whole page layout is
// redone, which gives the new panel its bounds.
void StompViewController::placePhoneStomp(int slot)
{
    pagesContent.addAndMakeVisible(*stomps[size_t(slot)]);
    updateStompsPositionsPhone();
    updateBypassButton();
}

void StompViewController::updateStompsPositionsPhone()
{
    const int width = getWidth();
    const int count = int(sections.size());
    // The pages start under the closed chain whatever its present height, so opening the chain
    // covers their top and moves no panel.
    pages.setBounds(0, StompChain::closedHeight, width, getHeight() - StompChain::closedHeight);
    pagesContent.setSize(width * count, pages.getHeight());
    const int height = pages.getHeight();
    for (int slot = 0; slot < count; ++slot)
        if (auto* panel = stomps[size_t(slot)].get(); panel && panel->getParentComponent() == &pagesContent)
        {
            // Each page is as wide as the view: at a width of 320, slot 2 is centred at 320 * 2 +
            // 160 = 800. Vertically the panel is aligned to the page's bottom edge, then shifted
            // by `phoneStompDrop`.
            const int centreY = height - stompHeight / 2 + phoneStompDrop;
            panel->setBounds(juce::Rectangle<int>(stompWidth, stompHeight).withCentre({width * slot + width / 2, centreY}));
        }
    // The present height is kept because it is the chain's open or closed state; a new layout must
    // not change it.
    chain.setBounds(0, 0, width, chain.getHeight());
    handle.setSize(60, 20);
    handle.setCentrePosition(width / 2, chain.getHeight() + handle.getHeight() / 2);
    layOutPhoneButtons();
}

void StompViewController::layOutPhoneButtons()
{
    // At a width of 320 the bypass button spans 8 to 48, the plus 272 to 312 and the title 56 to
    // 264. The title's button lies exactly over the title.
    const int width = getWidth();
    bypass.setBounds(8, rowTop, sideButtonWidth, rowHeight);
    plus.setBounds(width - 8 - sideButtonWidth, rowTop, sideButtonWidth, rowHeight);
    title.setBounds(16 + sideButtonWidth, rowTop, width - 2 * (16 + sideButtonWidth), rowHeight);
    titleButton.setBounds(title.getBounds());
    dots.setBounds(0, rowTop + rowHeight + 2, width, pageControlHeight);
    feedKill.setBounds(0, rowTop + 40, edgeButtonWidth, edgeButtonHeight);
    postFx.setBounds(postFxFrame());
}

// Follows a swipe of the pages: the page is already in place, so the dots, the chain's frame and
// the picker are brought in line with it. `sections` must not be empty, or the clamp has no valid
// range.
void StompViewController::pageChanged(int page)
{
    current = std::clamp(page, 0, int(sections.size()) - 1);
    dots.setCurrentPage(current);
    chain.setSection(current);
    updateTitleButton();
    updatePostFXButtonConstraint();
    updateBypassButton();
    picker.deselectAllCovers();
    updateCarouselSelection(true);
}

void StompViewController::stompIndexChanged(const Platform::Notification& notification)
{
    // A notification without an index means slot 0, and one past the end means the last slot: 9
    // with four sections gives 3. Unlike pageChanged, this also has to scroll the pages to the
    // slot.
    current = std::clamp(int(notification.userInfo.get(Platform::Notifications::Stomps::index).value_or(0)), 0,
                         int(sections.size()) - 1);
    picker.deselectAllCovers();
    updateCarouselSelection(true);
    pages.setCurrentPage(current, true);
    dots.setCurrentPage(current);
    updateTitleButton();
    updatePostFXButtonConstraint();
    updateBypassButton();
}

void StompViewController::mouseDown(const juce::MouseEvent& event)
{
    // Decided afresh at each touch on something inside the pages, so a touch on a fader stops the
    // scrolling and a later one on an ordinary control allows it again.
    if (pagesContent.isParentOf(event.originalComponent))
        pages.setScrollEnabled(!keepsPagesStill(event.originalComponent));
}

bool StompViewController::isCarouselOpen() const
{
    // The picker's parent is the state. It is added before the opening slide and removed after the
    // closing one, so the carousel counts as open during both.
    return picker.getParentComponent() != nullptr;
}

void StompViewController::plusPressed()
{
    // The first press opens the chain, and later ones open and close the carousel. This button
    // never closes the chain; an upward drag of the handle does.
    if (!chain.isOpen())
        openChain();
    else if (isCarouselOpen())
        closeCarousel();
    else
        openCarousel();
}

void StompViewController::carouselHandleDragged(juce::Point<float> velocity)
{
    if (chain.isOpen())
    {
        // Positive y is downward. A drag up undoes one stage at a time, first the carousel and
        // then the chain. A release with no vertical speed counts as down here, but does nothing
        // while the chain is closed.
        if (velocity.y >= 0.0f)
            openCarousel();
        else if (isCarouselOpen())
            closeCarousel();
        else
            closeChain();
    }
    else if (velocity.y > 0.0f)
        openChain();
}

double StompViewController::configureCarouselContainerHeight()
{
    // The room left below an open chain and above the handle: a view 568 high leaves 568 - 80 - 20
    // = 468, so content of 600 is cut to 468 and content of 300 keeps its height.
    const double room = getHeight() - StompChain::openHeight - handle.getHeight();
    return std::min(picker.getContentHeight(), room);
}

// The container hides behind the chain or hangs below it; the handle follows its bottom edge.
void StompViewController::moveChainAndCarousel(bool carouselShown, std::function<void()> done)
{
    // Reads the chain's height as the end state, so callers open or close the chain first. With
    // the chain at 80 and a container of 300, shown means container y 80 and handle centre 390;
    // hidden means -220 and 90.
    const int chainHeight = chain.getHeight();
    const int height = container.getHeight();
    const int handleHeight = handle.getHeight();
    const int containerY = carouselShown ? chainHeight : chainHeight - height;
    const int handleCentreY = (carouselShown ? chainHeight + height : chainHeight) + handleHeight / 2;
    std::vector<ViewMove> moves{
        {&container, container.getBounds().withY(containerY), container.getAlpha()},
        {&handle, handle.getBounds().withCentre({handle.getBounds().getCentreX(), handleCentreY}), handle.getAlpha()}};
    const bool open = chain.isOpen();
    if (!carouselShown)
    {
        moves.push_back(fadeMove(dots, open ? 0.0f : 1.0f));
        moves.push_back(fadeMove(title, open ? 0.0f : 1.0f));
        moves.push_back(fadeMove(bypass, open ? 1.0f : 0.0f));
        // Switched at once, not faded, so that the title takes no taps while it fades out.
        titleButton.setVisible(!open);
    }
    animateViews(moves, chainSeconds, std::move(done));
}

void StompViewController::openChain()
{
    QNTooltips::shared().closeTips();
    chain.open();
    chain.setBounds(chain.getBounds().withWidth(getWidth()));
    // The slide can outlast this view, so its end goes through a SafePointer and does nothing once
    // the view is gone.
    moveChainAndCarousel(false, [self = juce::Component::SafePointer<StompViewController>(this)] {
        if (self) showTips(self->isCarouselOpen(), self->chain.isOpen());
    });
}

void StompViewController::closeChain()
{
    QNTooltips::shared().closeTips();
    chain.close();
    moveChainAndCarousel(false, [self = juce::Component::SafePointer<StompViewController>(this)] {
        if (self) showTips(self->isCarouselOpen(), self->chain.isOpen());
    });
}

void StompViewController::openCarousel()
{
    // The chain ignores taps and drags until the slide's end turns them on again.
    chain.enableStompsInteraction(false);
    QNTooltips::shared().closeTips();
    setupCarousel();
    const int height = int(configureCarouselContainerHeight());
    const int chainHeight = chain.getHeight();
    // The handle rests right under the chain only while the carousel is closed. Then the container
    // is first tucked behind the chain to slide down from there; if it already hangs open, it is
    // left in place.
    if (handle.getBounds().getCentreY() == chainHeight + handle.getHeight() / 2)
        container.setBounds(0, chainHeight - height, getWidth(), height);
    picker.setBounds(container.getLocalBounds());
    container.addAndMakeVisible(picker);
    updateCarouselSelection(false);
    // The pivot is given in the parent's coordinates, so it has to be the button's own centre for
    // the plus to turn on the spot.
    plus.setTransform(juce::AffineTransform::rotation(plusOpenTurn, float(plus.getBounds().getCentreX()),
                                                      float(plus.getBounds().getCentreY())));
    moveChainAndCarousel(true, [self = juce::Component::SafePointer<StompViewController>(this)] {
        if (!self) return;
        showTips(true, self->chain.isOpen());
        self->chain.enableStompsInteraction(true);
    });
}

void StompViewController::closeCarousel()
{
    chain.enableStompsInteraction(false);
    QNTooltips::shared().closeTips();
    plus.setTransform({});
    moveChainAndCarousel(false, [self = juce::Component::SafePointer<StompViewController>(this)] {
        if (!self) return;
        // Removed only after the slide, so the covers stay visible on the way up. From here on
        // isCarouselOpen is false.
        self->container.removeChildComponent(&self->picker);
        showTips(false, self->chain.isOpen());
        self->chain.enableStompsInteraction(true);
    });
}
