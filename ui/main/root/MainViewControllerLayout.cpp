// The main screen's layout per device class: the bars, the section and page areas, the tablet's sections
// and the live screen's turn.
#include "app/core/AppManager.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/QNTooltips.h"
#include "ui/kit/ViewChildren.h"
#include "ui/main/root/MainViewControllerParts.h"

#include <cmath>
#include <initializer_list>

namespace
{
constexpr int tabletBarHeight = 58;
constexpr int phoneBarScaled = 58;
// The phone's header (help, live and menu buttons) above the top selector.
constexpr int phoneHeaderHeight = 44;
constexpr int topSelectorHeight = 48;
// The tablet's pedalboard (upper) and amp (lower) areas.
constexpr int pedalboardHeight = 390;
constexpr int ampHeight = 320;
constexpr int ampCentreY = 550;

void showImage(juce::ImageComponent& view, const char* name, juce::Rectangle<int> bounds)
{
    view.setImage(ImageStore::shared().imageNamed(name).image, juce::RectanglePlacement::stretchToFit);
    view.setInterceptsMouseClicks(false, false);
    view.setBounds(bounds);
}
} // namespace

double MainViewController::bottomSelectorHeight() const
{
    return device == DeviceClass::smallPhone ? 44.0 : 58.0;
}

juce::Rectangle<int> MainViewController::bottomSectionBounds() const
{
    const int y = views->topSelector ? views->topSelector->getY() : 0;
    return {0, y, getWidth(), getHeight() - y - int(bottomSelectorHeight())};
}

juce::AffineTransform MainViewController::transformForLivePanel() const
{
    const auto centre = getLocalBounds().getCentre().toFloat();
    switch (device)
    {
    case DeviceClass::tablet:
        return juce::AffineTransform::scale(float(getHeight()) / float(referenceBounds(device).getHeight()),
                                            float(getHeight()) / float(referenceBounds(device).getHeight()),
                                            centre.x, centre.y);
    case DeviceClass::notchPhone: return {};
    case DeviceClass::smallPhone:
    case DeviceClass::regularPhone: break;
    }
    // The phone is held sideways for the live screen: a desktop has no landscape-left orientation.
    const float scale = float(getHeight()) / 568.0f;
    return juce::AffineTransform::scale(scale, scale, centre.x, centre.y)
        .rotated(-juce::MathConstants<float>::halfPi, centre.x, centre.y);
}

void MainViewController::livePressed()
{
    auto& live = *screens->live;
    if (device == DeviceClass::notchPhone)
        live.setBounds(getLocalBounds());
    else
    {
        live.setTransform({});
        live.setCentrePosition(getLocalBounds().getCentre());
        live.setTransform(transformForLivePanel());
    }
    addAndMakeVisible(live);
}

void MainViewController::setupViewsiPhone()
{
    auto& v = *views;
    const bool acoustic = productIsAcoustic();
    v.topSelector = std::make_unique<TopSelectorViewController>(std::array<std::string, 5>{
        acoustic ? "TopCalibration" : "TopTools", acoustic ? "TopTools" : "TopStomps", acoustic ? "TopStomps" : "TopAmp",
        acoustic ? "TopAmp" : "TopCab", "TopPostFx"});
    v.topSelector->setBounds(0, phoneHeaderHeight, getWidth(), topSelectorHeight);
    v.mainWrapper.addAndMakeVisible(*v.topSelector);
    v.help.setBounds(4, 4, 40, 36);
    v.live.setBounds(getWidth() - 92, 4, 40, 36);
    v.menu.setBounds(getWidth() - 44, 4, 40, 36);
    v.news.setBounds(getWidth() - 20, 2, 18, 18);
    v.feedKill.setBounds(0, 260, 24, 64);
    for (SectionButton* view : {&v.help, &v.live, &v.menu})
        v.mainWrapper.addAndMakeVisible(view);
    v.mainWrapper.addChildComponent(v.news);
    v.mainWrapper.addChildComponent(v.feedKill);
    placePhoneBar();
    v.feedKill.setVisible(acoustic);
    v.topSelector->setDelegate(this);
    v.topSelector->selectIndex(acoustic ? 0 : 2);
    connectBottomSelector();
    core.setupInterAppPanel();
    setupTooltips();
    addCommonObservers();
}

// The bar's delegate and the core's managers it shows.
void MainViewController::connectBottomSelector()
{
    auto& bar = *screens->bottomSelector;
    bar.setDelegate(this);
    bar.setTunerManager(&core.tunerManager());
    bar.setSettingsDelegate(&core);
    bar.setMetronomeManager(&core.dawMetronomeManager());
}

// The bar by device class: the small phone's selector and bar 44 high; the notch phone's bar on top of
// everything; every other phone's below the top selector.
void MainViewController::placePhoneBar()
{
    auto& v = *views;
    auto& bar = *screens->bottomSelector;
    const int height = int(bottomSelectorHeight());
    if (device == DeviceClass::smallPhone) v.topSelector->setSize(v.topSelector->getWidth(), height);
    bar.setBounds(0, getHeight() - height, getWidth(), height);
    if (device == DeviceClass::notchPhone)
        v.mainWrapper.addAndMakeVisible(bar);
    else
        insertChildBelow(v.mainWrapper, bar, *v.topSelector);
}

void MainViewController::setupViewsiPad()
{
    auto& v = *views;
    const int width = getWidth();
    connectBottomSelector();
    showImage(v.mainBackground, "mainBackground", {0, 0, width, pedalboardHeight});
    showImage(v.ampBackground, "ampBackground", {0, pedalboardHeight, width, ampHeight});
    v.mainWrapper.addAndMakeVisible(v.mainBackground);
    v.mainWrapper.addAndMakeVisible(v.ampBackground);
    const juce::Rectangle<int> selector(width / 2 - 100, pedalboardHeight + 6, 200, 32);
    v.ampSelector.setComponentID("AmpSelectorButton");
    v.ampSelector.setBounds(selector);
    v.cabSelector.setComponentID("CabSelectorButton");
    v.cabSelector.setBounds(selector);
    v.projectSelector.setBounds(selector);
    v.cabSelector.setAlpha(0.0f);
    v.projectSelector.setAlpha(0.0f);
    v.help.setBounds(12, pedalboardHeight + 6, 40, 32);
    v.feedKill.setBounds(60, pedalboardHeight + 6, 40, 32);
    v.live.setBounds(width - 52, pedalboardHeight + 6, 40, 32);
    // The amp selector lies over the other two, which share its place, the cabinet selector over the project
    // selector; faded, the selectors let touches through.
    for (juce::Component* view : std::initializer_list<juce::Component*>{&v.projectSelector, &v.cabSelector,
                                                                          &v.ampSelector, &v.help, &v.live})
        v.mainWrapper.addAndMakeVisible(view);
    screens->ampScreen->setAmpSelectorButton(&v.ampSelector);
    if (screens->cabScreen) screens->cabScreen->setCabSelectorButton(&v.cabSelector);
    screens->studioScreen->setProjectSelectorButton(&v.projectSelector);
    v.mainWrapper.addChildComponent(v.feedKill);
    v.feedKill.setVisible(productIsAcoustic());
    placeTabletViews();
    core.setupInterAppPanel();
    setupTooltips();
    addCommonObservers();
    addTabletObservers();
}

// The pedalboard above, the amp below, the bar under the selector buttons; the cabinet, the post effects and
// the feedback killer take their places when their sections open.
void MainViewController::placeTabletViews()
{
    auto& v = *views;
    auto& s = *screens;
    const int width = getWidth();
    s.stomp.setSize(width, pedalboardHeight);
    s.stomp.setCentrePosition(width / 2, pedalboardHeight / 2);
    insertChildBelow(v.mainWrapper, s.stomp, v.ampBackground);
    s.amp.setSize(width, ampHeight);
    s.amp.setCentrePosition(width / 2, ampCentreY);
    insertChildAbove(v.mainWrapper, s.amp, v.ampBackground);
    s.postFx.setSize(width, pedalboardHeight);
    if (s.feedKill) s.feedKill->setSize(width, pedalboardHeight);
    if (s.cab) s.cab->setSize(width, getHeight() - tabletBarHeight);
    s.studioPage.setSize(width, getHeight() - tabletBarHeight);
    s.bottomSelector->setBounds(0, getHeight() - tabletBarHeight, width, tabletBarHeight);
    insertChildBelow(v.mainWrapper, *s.bottomSelector, v.ampSelector);
}

void MainViewController::setupTooltips()
{
    QNTooltips::shared().setHelpButton(&views->help);
    QNTooltips::shared().setTooltipsViewcontroller(&views->tooltips);
}

// The layout pass: the bar at the bottom, the phone's 58 scaled points above the bottom edge whatever its
// height; the launch images over the whole view.
void MainViewController::resized()
{
    if (!screens || !screens->bottomSelector) return;
    auto& bar = *screens->bottomSelector;
    views->mainWrapper.setBounds(getLocalBounds());
    const auto size = bar.getBounds().withZeroOrigin();
    int y = getHeight() - size.getHeight();
    if (isPhone())
    {
        if (device == DeviceClass::notchPhone)
            bar.setTransform(juce::AffineTransform::scale(float(getWidth()) / 375.0f));
        const auto t = getTransform();
        const float scale = std::sqrt(t.mat01 * t.mat01 + t.mat11 * t.mat11);
        y = getHeight() - juce::roundToInt(float(phoneBarScaled) * (scale > 0.0f ? scale : 1.0f));
    }
    bar.setBounds(size.withY(y));
    if (auto* launch = screens->launch.get()) launch->setBounds(getLocalBounds());
}
