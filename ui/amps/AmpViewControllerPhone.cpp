// The phone amp screen: the top bar with the amp's name, the bypass and the plus button over the panel; the
// carousel slides down from under the bar in its container, the handle riding its bottom edge.
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/amps/AmpControllerBase.h"
#include "ui/amps/AmpViewController.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/QNTooltips.h"
#include "ui/kit/ViewAnimation.h"
#include "ui/main/carousel/SlidingCarousel.h"

namespace
{
// Within the 44-point bar these sizes leave 9 points above and below a button, as (44 - 26) / 2 =
// 9.
constexpr int sideButtonWidth = 40, sideButtonHeight = 26;

void postTooltipsRedraw()
{
    Platform::NotificationCenter::shared().post(Platform::Notifications::Screens::displayTooltips);
}
} // namespace

// The handle gets its size before layOutPhone, which reads its bounds and keeps its current height
// on the screen. Its first centre can therefore be set only afterwards, or the layout would work
// from that height too early.
void AmpViewController::setupViewsiPhone()
{
    bar.setImage(ImageStore::shared().imageNamed("AmpTopBar").image, juce::RectanglePlacement::stretchToFit);
    addAndMakeVisible(bar);
    title.setColour(juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    title.setColour(juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    title.setColour(juce::TextButton::textColourOffId, juce::Colours::white);
    title.setColour(juce::TextButton::textColourOnId, juce::Colours::white);
    title.setColour(juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    title.onClick = [this] { plusPressed(); };
    plus.onClick = [this] { plusPressed(); };
    cabButton.setVisible(false);
    for (juce::Component* view : {static_cast<juce::Component*>(&title), static_cast<juce::Component*>(&bypass),
                                  static_cast<juce::Component*>(&plus)})
        addAndMakeVisible(view);
    handleDrag = SlidingCarousel::setUpHandle(handle, [this](juce::Point<float> v) { carouselHandleDragged(v); });
    handle.setSize(60, 20);
    addAndMakeVisible(handle);
    SlidingCarousel::setUpContainer(container);
    // Inserting at the bar's own index puts the container directly beneath the bar, so it slides
    // out from behind it. Added at the end it would cover the bar, the title and the buttons.
    addAndMakeVisible(container, getIndexOfChildComponent(&bar));
    layOutPhone();
    handle.setCentrePosition(getWidth() / 2, handleCentreY);
}

// The handle stays centred across the screen at its height, the container's bottom edge on its top edge.
void AmpViewController::layOutPhone()
{
    const int width = getWidth();
    bar.setBounds(0, 0, width, topBarHeight);
    const int rowTop = (topBarHeight - sideButtonHeight) / 2;
    bypass.setBounds(8, rowTop, sideButtonWidth, sideButtonHeight);
    plus.setBounds(width - 8 - sideButtonWidth, rowTop, sideButtonWidth, sideButtonHeight);
    // The title begins 8 points after the bypass, at 56, and ends as far from the right edge: a
    // screen 320 wide gives it 208.
    title.setBounds(16 + sideButtonWidth, 0, width - 2 * (16 + sideButtonWidth), topBarHeight);
    if (amp) amp->setBounds(0, topBarHeight, width, getHeight() - topBarHeight);
    handle.setCentrePosition(width / 2, handle.getBounds().getCentreY());
    // Only a resting, open carousel that fills the room is resized with the screen. During a slide
    // the bounds belong to the animation, and this branch would jump to its end.
    if (stretchesContainer && isCarouselOpen() && !isAnimating(container))
    {
        const int room = getHeight() - topBarHeight - handle.getHeight();
        container.setBounds(0, topBarHeight, carouselWidth, room);
        picker.setBounds(container.getLocalBounds());
        // This puts the handle's lower edge on the screen's: at height 600 the room is 536, and
        // the centre 44 + 536 + 10 = 590.
        handle.setCentrePosition(width / 2, topBarHeight + room + handle.getHeight() / 2);
        return;
    }
    container.setBounds(container.getBounds().withCentre(
        {handle.getBounds().getCentreX(), handle.getY() - container.getHeight() / 2}));
}

void AmpViewController::paintOverChildren(juce::Graphics& g)
{
    if (layoutIdiom == Idiom::phone) SlidingCarousel::paintBarShadow(g, bar.getBounds());
}

// The picker's parent is the only record of the open state. openCarousel adds it before the slide
// and closeCarousel removes it after, so the carousel counts as open throughout both slides.
bool AmpViewController::isCarouselOpen() const
{
    return picker.getParentComponent() == &container;
}

void AmpViewController::plusPressed()
{
    if (isCarouselOpen())
        closeCarousel();
    else
        openCarousel();
}

void AmpViewController::carouselHandleDragged(juce::Point<float> velocity)
{
    if (velocity.y < 0.0f)
        closeCarousel();
    else
        openCarousel();
}

// The carousel's content when the room under the bar holds it; else the room, the container then
// stretching with the screen.
double AmpViewController::configureCarouselContainerHeight()
{
    // With a height of 600, a bar of 44 and a handle of 20 the room is 536. Content of 480 keeps
    // its height; content of exactly 536 already counts as stretching. layOutPhone relies on the
    // flag set here.
    const double room = getHeight() - bar.getHeight() - handle.getHeight();
    stretchesContainer = picker.getContentHeight() >= room;
    return stretchesContainer ? room : picker.getContentHeight();
}

void AmpViewController::openCarousel()
{
    QNTooltips::shared().closeTips();
    setupCarousel();
    title.setToggleState(true, juce::dontSendNotification);
    // The title ignores clicks until the slide's completion turns them on again, so every path out
    // of the slide has to run that completion.
    title.setInterceptsMouseClicks(false, false);
    const int height = int(configureCarouselContainerHeight());
    // The start is hidden behind and above the bar: a height of 300 gives a top of 44 - 300 - 13 =
    // -269 and a bottom edge at 31.
    container.setBounds(0, bar.getHeight() - height - containerRise, carouselWidth, height);
    picker.setBounds(container.getLocalBounds());
    container.addAndMakeVisible(picker);
    updateCarouselSelection(false);
    // The completion runs after the slide, when the screen may already be gone, hence the safe
    // pointer instead of a plain this.
    slideCarousel(true, [self = juce::Component::SafePointer<AmpViewController>(this)] {
        if (!self) return;
        self->title.setInterceptsMouseClicks(true, true);
        postTooltipsRedraw();
    });
}

void AmpViewController::closeCarousel()
{
    QNTooltips::shared().closeTips();
    title.setToggleState(false, juce::dontSendNotification);
    title.setInterceptsMouseClicks(false, false);
    slideCarousel(false, [self = juce::Component::SafePointer<AmpViewController>(this)] {
        if (!self) return;
        self->title.setInterceptsMouseClicks(true, true);
        // The picker leaves only now, so that its content stays visible while the container slides
        // up.
        self->container.removeChildComponent(&self->picker);
        postTooltipsRedraw();
    });
}

// The plus button turns to a cross while the carousel is out; the container hangs below the bar or hides
// behind it, the handle on its bottom edge.
void AmpViewController::slideCarousel(bool open, std::function<void()> done)
{
    // The bounds leave out the button's transform, so the pivot is the same whether or not the
    // plus is already turned.
    const auto plusCentre = plus.getBounds().getCentre().toFloat();
    plus.setTransform(open ? juce::AffineTransform::rotation(plusOpenTurn, plusCentre.x, plusCentre.y)
                           : juce::AffineTransform());
    const int barHeight = bar.getHeight(), height = container.getHeight(), handleHeight = handle.getHeight();
    // With a bar of 44, a container of 300 and a handle of 20, open gives centres of 194 and 354,
    // closed gives -106 and 54. In both cases the container's lower edge meets the handle's top.
    const int containerCentreY = open ? barHeight + height / 2 : barHeight - height / 2;
    const int handleY = open ? barHeight + height + handleHeight / 2 : barHeight + handleHeight / 2;
    const auto atCentreY = [](juce::Component& view, int y) {
        return ViewMove{&view, view.getBounds().withCentre({view.getBounds().getCentreX(), y}), view.getAlpha()};
    };
    animateViews({atCentreY(container, containerCentreY), atCentreY(handle, handleY)}, slideSeconds, std::move(done));
}
