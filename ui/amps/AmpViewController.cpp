/*
 * Keeps the amp panel, the model carousel, the title and the bypass button in step with the core's
 * amp section. A choice in the carousel goes to the core, and the panel is replaced only when the
 * model-changed notification comes back, so a change made elsewhere takes the same path. Parameter
 * changes are followed here for the bypass button alone. Tablet and phone share this logic and
 * differ in layout and in where the panel is placed.
 */
#include "ui/amps/AmpViewController.h"

#include "app/core/AppManager.h"
#include "dsp/engine/ModelFactories.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/amps/AmpControllerBase.h"
#include "ui/kit/QNTooltips.h"

#include <algorithm>
#include <array>

namespace names = Platform::Notifications;

namespace
{
// The amps whose fronts fill the tablet's amp area themselves: the amp background hides behind them.
constexpr std::array<int, 8> backgroundHidingAmps{23, 39, 40, 44, 49, 52, 55, 62};
constexpr int cabButtonWidth = 40, cabButtonHeight = 32, cabButtonTop = 44;
} // namespace

AmpViewController::AmpViewController(AppManager& app, Idiom idiom) : core(app), layoutIdiom(idiom)
{
    setComponentID("AmpViewController");
    picker.source = this;
    picker.delegate = this;
    setupCarousel();
    bypass.onClick = [this] { bypassPressed(); };
    cabButton.onClick = [this] { displayCabPressed(); };
    addAndMakeVisible(bypass);
    addAndMakeVisible(cabButton);
    // Setting the size already runs resized while there is no panel, which is why resized checks
    // for one.
    setBounds(idiom == Idiom::tablet ? juce::Rectangle<int>(1024, 320) : juce::Rectangle<int>(320, 418));
    if (idiom == Idiom::tablet)
        setupViewsiPad();
    else
        setupViewsiPhone();
    rebuildAmp();
    updateCarouselSelection(false);
    // Observing starts last, so neither handler can run before the first panel and carousel
    // selection are in place.
    observers.observe(names::Core::modelChanged, this, &AmpViewController::modelChanged);
    observers.observe(names::Engine::modelParameterChanged, this, &AmpViewController::modelParameterChanged);
}

AmpViewController::~AmpViewController()
{
    // The popover shows the picker, a member of this screen, so it goes before the members are
    // destroyed.
    popover.reset();
    if (amp) amp->removeObservers();
}

int AmpViewController::ampModel() const
{
    return core.section(Section::amp).model().index;
}

void AmpViewController::setupCarousel()
{
    picker.configureFromJson(carouselFile);
    picker.setThumbnailSize(thumbnailSize);
    picker.setThumbnailSelectedLayerOffset(selectionOffset);
    picker.carouselWidth = carouselWidth;
    // This can be called from a popover callback after the screen has gone, hence the safe
    // pointer; the selector is optional too.
    carouselCompletion = [self = juce::Component::SafePointer<AmpViewController>(this)] {
        if (self && self->selector) self->selector->setToggleState(false, juce::dontSendNotification);
    };
    picker.rebuildViews();
}

// The tablet's panel keeps its own frame, the amp area; the acoustic edition has no cabinet screen to ask for.
void AmpViewController::setupViewsiPad()
{
    setPaintingIsUnclipped(true);
    cabButton.setVisible(core.edition().find("vantoracoustic") == std::string::npos);
}

void AmpViewController::setAmpSelectorButton(juce::Button* button)
{
    // Only the pointer is kept, not ownership. Null is accepted and leaves the screen without a
    // selector, so the popover cannot be opened.
    selector = button;
    if (button) button->onClick = [this] { ampSelectorPressed(); };
    updateTitleButton();
}

// The old panel leaves and stops observing; without a model the screen keeps it off screen, without a panel
// class for the model the area stays empty. Title, bypass and background follow the model either way.
void AmpViewController::rebuildAmp()
{
    if (amp)
    {
        removeChildComponent(amp.get());
        amp->removeObservers();
    }
    const int model = ampModel();
    if (model < 0) return;
    amp = AmpControllerBase::ampForModel(model, core);
    if (amp)
    {
        // Placing comes before loading, so the panel already has its size when it builds its view.
        placePanel();
        amp->setPaintingIsUnclipped(true);
        amp->viewDidLoad();
    }
    core.midiManager().refreshAutomations();
    updateTitleButton();
    updateBypassButton();
    Platform::NotificationCenter::shared().post(names::Screens::updateAmpBackground);
}

void AmpViewController::placePanel()
{
    if (layoutIdiom == Idiom::tablet)
    {
        amp->setBounds(getLocalBounds());
        // Inserting at the bypass button's index puts the panel just behind it, so the buttons
        // stay visible and clickable above the amp's front.
        addAndMakeVisible(*amp, getIndexOfChildComponent(&bypass));
        cabConstant = amp->preferredCabButtonOffset() + cabButtonBaseOffset;
        // The new panel may ask for another cabinet button offset, so the buttons are placed
        // again.
        resized();
        return;
    }
    // The phone's panel fills what the bar leaves of the height and sits behind the container.
    amp->setBounds(0, bar.getHeight(), getWidth(), getHeight() - bar.getHeight());
    addAndMakeVisible(*amp, getIndexOfChildComponent(&container));
}

void AmpViewController::updateTitleButton()
{
    const int model = ampModel();
    if (model < 0) return;
    // The shown name comes from the carousel's file, not from the panel row names, so title and
    // carousel agree.
    const juce::String name = juce::String(VNCarousel::modelNameForModelIndex(model, carouselFile)).toUpperCase();
    if (selector) selector->setButtonText(name);
    title.setButtonText(name);
}

void AmpViewController::updateBypassButton()
{
    bypass.setSelected(core.section(Section::amp).isBypassed());
}

void AmpViewController::updateCarouselSelection(bool animated)
{
    picker.setupForSection(index(Section::amp), animated);
}

void AmpViewController::bypassPressed()
{
    // The new state is the opposite of what the button shows, and the button changes at once
    // without waiting for the notification.
    const bool bypassed = !bypass.isSelected();
    bypass.setSelected(bypassed);
    core.apply(ParameterChange::bypass(Section::amp, bypassed));
    // Must follow apply, so that the panel's controls are refreshed from the new state.
    if (amp) amp->engineValuesToControls();
}

void AmpViewController::displayCabPressed()
{
    QNTooltips::shared().closeTips();
    Platform::NotificationCenter::shared().post(names::Screens::displayCab);
}

bool AmpViewController::modelWantsBackgroundHidden() const
{
    // Without a model the index is negative and matches no entry, so the background stays.
    return std::ranges::find(backgroundHidingAmps, ampModel()) != backgroundHidingAmps.end();
}

int AmpViewController::modelIndexInSection(int section)
{
    return core.section(Section(section)).model().index;
}

// An amp the catalogue has not built cannot be loaded: its cover is shown disabled.
bool AmpViewController::isModelEnabled(int model, int)
{
    return Models::ampModelEntry(model).isBuilt();
}

// The panel follows the core's model change, not the choice.
void AmpViewController::carouselModelSelected(int model, int section)
{
    if (Section(section) == Section::amp) core.selectModel(model, Section::amp, true);
}

void AmpViewController::modelChanged(const Platform::Notification& notification)
{
    if (notification.userInfo.get(names::Engine::sectionIndex) != int64_t(index(Section::amp))) return;
    rebuildAmp();
    updateCarouselSelection(true);
    // Needed when the section has no model: rebuildAmp then returns before its own bypass update.
    updateBypassButton();
}

void AmpViewController::modelParameterChanged(const Platform::Notification& notification)
{
    if (notification.userInfo.get(names::Engine::sectionIndex) != int64_t(index(Section::amp))) return;
    const auto parameter = notification.userInfo.get(names::Engine::parameter);
    // The panel's other parameters need nothing from this screen.
    if (parameter == int64_t(core.section(Section::amp).bypassId().value)) updateBypassButton();
}

double AmpViewController::preferredCarouselHeight() const
{
    // A short list gets a popover of its own height; a longer one is capped.
    return std::min(picker.getContentHeight(), double(maxCarouselHeight));
}

void AmpViewController::ampSelectorPressed()
{
    if (!selector) return;
    if (popover)
    {
        // Dismissal does not clear this pointer, so a popover closed earlier is still held here.
        // It is dropped before a new one takes the picker, and the completion is called directly.
        popover.reset();
        carouselCompletion();
    }
    // Has to come after the completion above, which switches the toggle off.
    selector->setToggleState(true, juce::dontSendNotification);
    picker.deselectAllCovers();
    updateCarouselSelection(false);
    popover = std::make_unique<Popover>(Popover::hostFor(*this), picker, *selector,
                                        juce::Point<int>(carouselWidth, int(preferredCarouselHeight())));
    // The help button may be absent; when present it stays usable while the popover is open.
    if (auto* help = QNTooltips::shared().helpButton()) popover->setPassthroughViews({help});
    popover->didDismiss = [self = juce::Component::SafePointer<AmpViewController>(this)] {
        if (self) self->carouselCompletion();
    };
}

void AmpViewController::paint(juce::Graphics& g)
{
    // The tablet paints nothing of its own, so whatever lies behind the screen can show through.
    if (layoutIdiom == Idiom::phone) g.fillAll(juce::Colour(0xff1c1c1a));
}

void AmpViewController::resized()
{
    if (layoutIdiom == Idiom::phone) return layOutPhone();
    if (amp) amp->setBounds(getLocalBounds());
    // The bypass stands as far left of the amp selector as the cabinet button's place before the panel's offset.
    const juce::Rectangle<int> button(cabButtonWidth, cabButtonHeight);
    // On the tablet's 1024 by 320 area the middle is at 512 and the buttons' centre line at 44 +
    // 16 = 60.
    const int centreX = getWidth() / 2, centreY = cabButtonTop + cabButtonHeight / 2;
    // Only this button moves with the panel's offset; the bypass button keeps its place for every
    // amp.
    cabButton.setBounds(button.withCentre({centreX + juce::roundToInt(cabConstant), centreY}));
    bypass.setBounds(button.withCentre({centreX - int(cabButtonBaseOffset), centreY}));
}
