/*
 * Builds the live screen from one Parts object that owns its children, and routes taps on the
 * chain to a parameters page or a model carousel. Both are created on demand, placed in the area
 * below the top bar and the chain, and destroyed when closed. The settings page lives as long as
 * the screen and is raised again whenever one of them is added, so it stays above them when
 * visible. The chain's highlight is set and cleared together with the parameters page, which lets
 * a tap be judged by comparing sections.
 */
#include "ui/main/live/LiveViewController.h"

#include "app/core/AppManager.h"
#include "platform/base/Notifications.h"
#include "ui/kit/ImageStore.h"
#include "ui/main/carousel/CarouselScreen.h"
#include "ui/main/live/LiveChainDelegate.h"
#include "ui/main/live/LiveChainViewController.h"
#include "ui/main/live/LiveParametersPage.h"
#include "ui/main/live/LiveSettingsViewController.h"

namespace
{
// The landscape frame the screen is laid out in: the tablet's, or the phone's turned.
juce::Rectangle<int> liveBounds(Idiom idiom)
{
    const juce::Rectangle<int> frame = referenceBounds(idiom);
    return idiom == Idiom::tablet ? frame : juce::Rectangle<int>(frame.getHeight(), frame.getWidth());
}

// Both resized() and contentArea() take the height from here, so the bar and the content below it
// stay in step.
int topBarHeight(Idiom idiom)
{
    return idiom == Idiom::tablet ? 56 : 32;
}

// A button drawn from one of the live screen's images.
std::unique_ptr<juce::ImageButton> imageButton(const char* name, const char* imageName)
{
    auto button = std::make_unique<juce::ImageButton>(name);
    const NamedImage image = ImageStore::shared().imageNamed(imageName);
    // One image serves all three states, told apart by opacity: 1 at rest, 0.7 under the pointer,
    // 0.5 pressed. The image scales to the button in proportion, and the button does not take the
    // image's size.
    button->setImages(false, true, true, image.image, 1.0f, {}, image.image, 0.7f, {}, image.image, 0.5f, {});
    return button;
}
} // namespace

// The screen's parts and the chain's delegate: a tap shows or hides the parameters page or opens the
// section's carousel; a flick may remove a model only while the parameters page is hidden.
struct LiveViewController::Parts : LiveChainDelegate
{
    Parts(LiveViewController& owner, AppManager& app, Idiom shownIdiom)
        : screen(owner), core(app), idiom(shownIdiom), chain(app, shownIdiom),
          settings(app.dornBoxIntegration(), shownIdiom), close(imageButton("Close", "LiveCloseButton")),
          settingsButton(imageButton("Settings", "LiveSettingsButton"))
    {
        chain.delegate = this;
    }

    void liveChainSlotTapped(int section, juce::Rectangle<int>) override
    {
        // With no page open, a loaded section whose parameters can be shown gets its page, and any
        // other section goes straight to the carousel.
        if (!parameters)
        {
            if (core.section(Section(section)).isLoaded() &&
                core.canParametersOfSectionBeShown(Section(section)))
                return showParameters(section);
            return openCarousel(section);
        }
        // With a page open, tapping its own section opens the carousel over it, and the page is
        // there again after Done. Tapping another section just hides the page; a second tap is
        // needed to open that section.
        if (section == chain.highlightedSection()) return openCarousel(section);
        hideParameters();
    }
    // Dragging a slot onto a page of models is not offered here.
    void liveChainSlotDragged(int, const PanRecogniser::Pan&) override {}
    bool liveChainCanRemoveModelInSlot(int) override { return parameters == nullptr; }

    void showParameters(int section)
    {
        closeCarousel();
        parameters = std::make_unique<LiveParametersPage>(core, Section(section), idiom);
        screen.addAndMakeVisible(*parameters);
        // A newly added child lands on top, so the settings page is raised again; false keeps it
        // from taking the keyboard focus.
        settings.toFront(false);
        parameters->setBounds(contentArea());
        Platform::NotificationCenter::shared().post(Platform::Notifications::Screens::displayLiveParameters);
        chain.highlightSection(section);
    }
    void hideParameters()
    {
        // Destroying a component also removes it from its parent, so no separate removal is
        // needed.
        parameters.reset();
        chain.stopHighlightingSection();
    }
    void openCarousel(int section)
    {
        closeCarousel();
        carousel = std::make_unique<CarouselScreen>(core, Section(section), idiom);
        screen.addAndMakeVisible(*carousel);
        // Added after the carousel so that the button lies on top of it.
        screen.addAndMakeVisible(done);
        settings.toFront(false);
        layOutCarousel();
    }
    void closeCarousel()
    {
        carousel.reset();
        // The button is detached but not destroyed, as this also runs from its own click handler.
        screen.removeChildComponent(&done);
    }
    void layOutCarousel()
    {
        if (!carousel) return;
        const juce::Rectangle<int> area = contentArea();
        // The carousel keeps the width of the unturned reference frame, so on the phone it stands
        // as a centred column in the landscape screen, starting at the top of the content area.
        const int width = referenceBounds(idiom).getWidth();
        carousel->setBounds(
            juce::Rectangle<int>(width, area.getHeight()).withCentre(area.getCentre()).withY(area.getY()));
        // The button measures 80 by 32 and sits 8 from the right and bottom edges: 88 - 80 and 40
        // - 32.
        done.setBounds(area.getRight() - 88, area.getBottom() - 40, 80, 32);
    }
    juce::Rectangle<int> contentArea() const
    {
        const int top = topBarHeight(idiom) + LiveChainViewController::preferredHeight(idiom);
        return screen.getLocalBounds().withTrimmedTop(top);
    }

    LiveViewController& screen;
    AppManager& core;
    Idiom idiom;
    LiveChainViewController chain;
    LiveSettingsViewController settings;
    juce::Component tuner;
    std::unique_ptr<juce::ImageButton> close, settingsButton;
    juce::TextButton done{"Done"};
    juce::Label title{"title", "LIVE"};
    std::unique_ptr<LiveParametersPage> parameters;
    std::unique_ptr<CarouselScreen> carousel;
    LooperViewControllerDelegate* looperDelegate = nullptr;
};

LiveViewController::LiveViewController(AppManager& core, Idiom idiom)
    : parts(std::make_unique<Parts>(*this, core, idiom))
{
    // A change of size calls resized(), which reads the parts, so they have to exist before this
    // line.
    setBounds(liveBounds(idiom));
    parts->close->onClick = [this]
    {
        // Leaving the parent comes first, so isShown() is already false when onClosed runs. It
        // also changes the settings page's top-level component, which closes a calibration panel
        // left open.
        if (auto* parent = getParentComponent()) parent->removeChildComponent(this);
        if (onClosed) onClosed();
    };
    // The toggle flips before onClick runs, so the handler reads the new state. Hiding the
    // settings page this way closes its calibration panel too.
    parts->settingsButton->setClickingTogglesState(true);
    parts->settingsButton->onClick = [this]
    { parts->settings.setVisible(parts->settingsButton->getToggleState()); };
    parts->done.onClick = [this] { parts->closeCarousel(); };
    parts->title.setJustificationType(juce::Justification::centred);
    parts->title.setColour(juce::Label::textColourId, juce::Colours::white);
    // The tuner area is added first and so lies at the back, where the parameters page and the
    // carousel cover it.
    for (juce::Component* part : std::initializer_list<juce::Component*>{
             &parts->tuner, &parts->chain, &parts->title, parts->close.get(), parts->settingsButton.get()})
        addAndMakeVisible(*part);
    addChildComponent(parts->settings);
    resized();
}

// Defined here because deleting the parts needs their complete type. They go before the Component
// base does, so the children detach from a parent that is still valid.
LiveViewController::~LiveViewController() = default;

void LiveViewController::setLooperDelegate(LooperViewControllerDelegate* delegate)
{
    parts->looperDelegate = delegate;
}

LiveChainViewController& LiveViewController::chain()
{
    return parts->chain;
}
LiveParametersPage* LiveViewController::parametersPage()
{
    return parts->parameters.get();
}
CarouselScreen* LiveViewController::carousel()
{
    return parts->carousel.get();
}
LiveSettingsViewController& LiveViewController::settings()
{
    return parts->settings;
}
juce::Component& LiveViewController::tunerArea()
{
    return parts->tuner;
}
juce::Button& LiveViewController::closeButton()
{
    return *parts->close;
}
juce::Button& LiveViewController::settingsButton()
{
    return *parts->settingsButton;
}
juce::Button& LiveViewController::carouselDoneButton()
{
    return parts->done;
}

void LiveViewController::paint(juce::Graphics& g)
{
    // Looked up at each paint, with plain black if the image is not available.
    const NamedImage background = ImageStore::shared().imageNamed("LiveBackground");
    if (background.isValid())
        g.drawImage(background.image, getLocalBounds().toFloat());
    else
        g.fillAll(juce::Colours::black);
}

void LiveViewController::resized()
{
    const Idiom idiom = parts->idiom;
    const int bar = topBarHeight(idiom);
    // The bar minus 4 above and below: 48 on the tablet, 24 on the phone. The title's inset of two
    // bar heights, 112 on the tablet, clears the buttons, which end 56 from the edge.
    const int button = bar - 8;
    parts->close->setBounds(8, 4, button, button);
    parts->settingsButton->setBounds(getWidth() - 8 - button, 4, button, button);
    parts->title.setBounds(getLocalBounds().removeFromTop(bar).reduced(bar * 2, 0));
    parts->chain.setBounds(0, bar, getWidth(), LiveChainViewController::preferredHeight(idiom));
    const juce::Rectangle<int> content = parts->contentArea();
    parts->tuner.setBounds(content);
    // The tuner panel its owner hands over fills the area.
    for (juce::Component* panel : parts->tuner.getChildren()) panel->setBounds(parts->tuner.getLocalBounds());
    parts->settings.setBounds(content);
    if (parts->parameters) parts->parameters->setBounds(content);
    parts->layOutCarousel();
}
