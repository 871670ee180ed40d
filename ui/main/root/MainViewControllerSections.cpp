// The tablet's sliding sections over the pedalboard and the amp (post effects, feedback killer, cabinet),
// the studio's strip requests, the amp background, the help blink, and the phone's feedback killer. Which
// section is open is read from where the views stand.
#include "platform/base/Notifications.h"
#include "ui/kit/QNTooltips.h"
#include "ui/kit/ViewAnimation.h"
#include "ui/kit/ViewChildren.h"
#include "ui/main/root/MainViewControllerParts.h"

namespace
{
// Zero seconds stands for no animation, so jumps and slides go through the same animateViews calls
// and the same endings.
double slideTime(bool animated)
{
    return animated ? MainViewController::sectionSlideSeconds : 0.0;
}
} // namespace

int MainViewController::wrapperWidth() const
{
    return getWidth();
}

// Tells whether the upper area is free, from the background's centre: home is 512 in a view 1024
// wide. Opening an upper section or the cabinet moves the background away, so both make this
// false.
bool MainViewController::isMainBackgroundAtHome() const
{
    return views->mainBackground.getBounds().getCentreX() == wrapperWidth() / 2;
}

// The amp rests at x 0, and openCabSection centres it at minus half the width, so at 1024 wide an
// open cabinet leaves it at x -1024.
bool MainViewController::isCabSectionOpen() const
{
    return screens->amp.getX() != 0;
}

// The upper section's view comes in from `inX` behind the pedalboard's background, which leaves with the
// pedalboard by the other side.
void MainViewController::openUpperSection(juce::Component& section, int inX, bool animated)
{
    auto& v = *views;
    const int w = wrapperWidth();
    // The section is placed outside the view before it is added, so it does not flash in the
    // middle first. With a width of 1024, the post effects enter from a centre of 1536 and the
    // pedalboard leaves to 1024 - 1536 = -512; the feedback killer enters from -512 and the
    // pedalboard leaves to 1536.
    section.setCentrePosition(inX, screens->stomp.getHeight() / 2);
    insertChildBelow(v.mainWrapper, section, v.mainBackground);
    animateViews({centreXMove(v.mainBackground, w - inX), centreXMove(screens->stomp, w - inX),
                  centreXMove(section, w / 2)},
                 slideTime(animated), [this] { updateTooltips(); });
}

void MainViewController::openPostFxSection(bool animated)
{
    openUpperSection(screens->postFx, wrapperWidth() * 3 / 2, animated);
}

// The upper section's view leaves to `outX`, the pedalboard and its background come home, and the view goes.
void MainViewController::closeUpperSection(juce::Component& section, int outX, bool animated)
{
    const int w = wrapperWidth();
    // The slide can end after the section is gone, so its ending holds a pointer that turns null
    // with the component instead of the plain reference.
    const juce::Component::SafePointer<juce::Component> leaving(&section);
    animateViews({centreXMove(section, outX), centreXMove(screens->stomp, w / 2),
                  centreXMove(views->mainBackground, w / 2)},
                 slideTime(animated), [this, leaving] {
                     // Taking the view out of the wrapper is also a state change: closeCabSection
                     // reads the post effects' parent to choose what comes back.
                     if (leaving) views->mainWrapper.removeChildComponent(leaving);
                     updateTooltips();
                 });
}

void MainViewController::closePostFxSection(bool animated)
{
    closeUpperSection(screens->postFx, wrapperWidth() * 3 / 2, animated);
}

void MainViewController::openFeedKillSection(bool animated)
{
    if (screens->feedKill) openUpperSection(*screens->feedKill, -wrapperWidth() / 2, animated);
}

void MainViewController::closeFeedKillSection(bool animated)
{
    if (screens->feedKill) closeUpperSection(*screens->feedKill, -wrapperWidth() / 2, animated);
}

void MainViewController::openCabSection(bool animated)
{
    auto& s = *screens;
    auto& v = *views;
    if (!s.cab) return;
    const int w = wrapperWidth();
    // The middle of the height left above the bottom selector, 4 pixels lower: a view 768 high
    // with a selector of 68 gives 350 + 4 = 354.
    const int y = int((getHeight() - bottomSelectorHeight()) / 2.0) + 4;
    s.cab->setCentrePosition(w * 3 / 2, y);
    insertChildBelow(v.mainWrapper, *s.cab, v.ampBackground);
    animateViews({centreXMove(s.amp, -w / 2), centreXMove(v.ampBackground, -w / 2), centreXMove(*s.cab, w / 2),
                  fadeMove(v.ampSelector, 0.0f), fadeMove(v.cabSelector, 1.0f), fadeMove(v.live, 0.0f)},
                 slideTime(animated));
    // Whatever holds the upper area leaves with the amp.
    const bool pedalboardAtHome = s.stomp.getBounds().getCentreX() == w / 2;
    // The pedalboard's own place tells who holds the upper area. At home, it leaves together with
    // its background; otherwise they are already aside and the post effects' view leaves. That
    // view keeps its parent, which is how closeCabSection knows to bring it back.
    const std::vector<ViewMove> upper =
        pedalboardAtHome ? std::vector<ViewMove>{centreXMove(v.mainBackground, -w / 2), centreXMove(s.stomp, -w / 2)}
                         : std::vector<ViewMove>{centreXMove(s.postFx, -w / 2)};
    animateViews(upper, slideTime(animated), [this] { updateTooltips(); });
}

void MainViewController::closeCabSection(bool animated)
{
    auto& s = *screens;
    auto& v = *views;
    if (!s.cab) return;
    const int w = wrapperWidth();
    const juce::Component::SafePointer<juce::Component> cab(s.cab.get());
    animateViews({centreXMove(*s.cab, w * 3 / 2), centreXMove(s.amp, w / 2), centreXMove(v.ampBackground, w / 2),
                  fadeMove(v.ampSelector, 1.0f), fadeMove(v.cabSelector, 0.0f), fadeMove(v.live, 1.0f)},
                 slideTime(animated), [this, cab] {
                     // The cabinet leaves the wrapper once its slide out has ended, so it stays
                     // visible on the way; openCabSection inserts it again.
                     if (cab) views->mainWrapper.removeChildComponent(cab);
                 });
    // The post effects come back when they were open, else the pedalboard.
    const std::vector<ViewMove> upper =
        s.postFx.getParentComponent() != nullptr
            ? std::vector<ViewMove>{centreXMove(s.postFx, w / 2)}
            : std::vector<ViewMove>{centreXMove(v.mainBackground, w / 2), centreXMove(s.stomp, w / 2)};
    animateViews(upper, slideTime(animated), [this] { updateTooltips(); });
}

// A toggle without a flag of its own: the background's position decides between opening and
// closing, so whatever moves the background also changes what the next call does.
void MainViewController::displayPostFX()
{
    if (isMainBackgroundAtHome())
        openPostFxSection(true);
    else
        closePostFxSection(true);
    animateHelpButton();
}

void MainViewController::displayCab()
{
    if (isCabSectionOpen())
        closeCabSection(true);
    else
        openCabSection(true);
    animateHelpButton();
}

void MainViewController::displayFeedKill()
{
    auto* panel = screens->feedKill.get();
    if (!panel) return;
    if (!isPhone())
    {
        // The tablet's panel uses the same upper area as the post effects, hence the same test of
        // the background.
        if (isMainBackgroundAtHome())
            openFeedKillSection(true);
        else
            closeFeedKillSection(true);
        return animateHelpButton();
    }
    // The phone's panel slides in from the left over the whole screen, the button riding on its right edge.
    auto& button = views->feedKill;
    const auto whole = getLocalBounds();
    const auto out = whole.translated(-whole.getWidth(), 0);
    // Moves the button sideways only, keeping its height on the screen and its size.
    const auto buttonAt = [&button](int centreX) {
        return button.getBounds().withCentre({centreX, button.getBounds().getCentreY()});
    };
    // Open means both attached and standing at x 0; a panel that was never added may also have x
    // 0, so the position alone would not do.
    if (panel->getParentComponent() != nullptr && panel->getX() == 0)
    {
        const juce::Component::SafePointer<juce::Component> shown(panel);
        // The button's centre goes to half its own width, which puts its left edge at the screen's
        // left edge: a button 40 wide ends centred at 20.
        animateViews({{panel, out, 1.0f}, {&button, buttonAt(button.getWidth() / 2), button.getAlpha()}},
                     sectionSlideSeconds, [this, shown] {
                         if (shown) views->mainWrapper.removeChildComponent(shown);
                         updateTooltips();
                     });
        return;
    }
    panel->setBounds(out);
    views->mainWrapper.addAndMakeVisible(panel);
    // Adding the panel puts it above its siblings, so the button is raised again to stay visible
    // while it rides; false leaves the keyboard focus alone.
    button.toFront(false);
    // The button ends just past the right edge: on a screen 390 wide, a button of 40 is centred at
    // 410, its left edge at 390.
    animateViews({{panel, whole, 1.0f}, {&button, buttonAt(whole.getWidth() + button.getWidth() / 2), button.getAlpha()}},
                 sectionSlideSeconds, [this] { updateTooltips(); });
}

// Closes the open tips first, then asks for the panel by notification rather than calling
// displayFeedKill itself.
void MainViewController::feedKillButtonPressed()
{
    QNTooltips::shared().closeTips();
    Platform::NotificationCenter::shared().post(Platform::Notifications::Screens::displayFeedKill);
}

void MainViewController::closeStudio()
{
    screens->bottomSelector->recorderButton()->setSelected(true);
    displayStudio();
    updateTooltips();
}

// The strip requests set the sections first and call this last, so the sections are already
// arranged when the studio closes.
void MainViewController::closeStudioSoon()
{
    views->studioClose.start(stripCloseDelayMs, [this] { closeStudio(); });
}

void MainViewController::displayAmpFromStrip()
{
    // The cabinet goes first because closing it can bring the post effects back to the centre. The
    // closes after it then send them out and the pedalboard home; with the cabinet last, the post
    // effects could end up in view.
    closeCabSection(false);
    closeFeedKillSection(false);
    closePostFxSection(false);
    closeStudioSoon();
}

void MainViewController::displayCabFromStrip()
{
    openCabSection(false);
    closeStudioSoon();
}

void MainViewController::displayPostFxFromStrip()
{
    closeCabSection(false);
    closeFeedKillSection(false);
    // Opening comes last: both closes above send the pedalboard and its background home, which
    // would undo the move that makes room for the post effects.
    openPostFxSection(false);
    closeStudioSoon();
}

// Changes the visibility alone; the background's position belongs to the cabinet's slides, which
// move it even while it is hidden.
void MainViewController::updateAmpBackground()
{
    views->ampBackground.setVisible(!screens->ampScreen->modelWantsBackgroundHidden());
}

// Fades the button out, then starts the fade in from the first one's ending, so a blink lasts
// twice blinkSeconds. Each ending checks that the button still exists, and the last one sets full
// opacity outright.
void MainViewController::animateHelpButton()
{
    auto& help = views->help;
    const juce::Component::SafePointer<juce::Component> button(&help);
    animateViews({fadeMove(help, 0.0f)}, blinkSeconds, [button] {
        if (button) animateViews({fadeMove(*button, 1.0f)}, blinkSeconds, [button] {
            if (button) button->setAlpha(1.0f);
        });
    });
}
