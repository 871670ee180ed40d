#include "ui/kit/ModalOptimizingPanel.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/WidgetsColour.h"

#include <memory>

namespace
{
constexpr int framesPerSecond = 30;
const juce::Colour dimming = juce::Colours::black.withAlpha(0.6f);
const juce::Colour boxColour{0xff2a2a2a};
const juce::Colour barTrack{0xff505050};

struct Panel
{
    bool shown = false;
    std::string text;
    bool bar = false;
    juce::Component::SafePointer<juce::Component> root;
    std::unique_ptr<ModalOptimizingPanel::View> view;
};

Panel& panel()
{
    static Panel state;
    return state;
}

void display(const std::string& text, std::function<double()> progress)
{
    Panel& state = panel();
    state.view.reset();
    state.shown = true;
    state.text = text;
    state.bar = progress != nullptr;
    if (state.root == nullptr) return;
    state.view = std::make_unique<ModalOptimizingPanel::View>(text, std::move(progress));
    state.view->setBounds(state.root->getLocalBounds());
    state.root->addAndMakeVisible(*state.view);
}
} // namespace

ModalOptimizingPanel::View::View(std::string shownTitle, std::function<double()> progressSource)
    : title(std::move(shownTitle)), source(std::move(progressSource))
{
    startTimerHz(framesPerSecond);
    timerCallback();
}

ModalOptimizingPanel::View::~View()
{
    stopTimer();
}

juce::Rectangle<int> ModalOptimizingPanel::View::boxBounds() const
{
    return getLocalBounds().withSizeKeepingCentre(juce::jmin(280, getWidth()), juce::jmin(110, getHeight()));
}

juce::Rectangle<int> ModalOptimizingPanel::View::barBounds() const
{
    return boxBounds().reduced(20).removeFromBottom(source ? 12 : 32);
}

void ModalOptimizingPanel::View::paint(juce::Graphics& g)
{
    g.fillAll(dimming);
    g.setColour(boxColour);
    g.fillRoundedRectangle(boxBounds().toFloat(), 10.0f);
    g.setColour(juce::Colours::white);
    g.setFont(appFont(17.0f, true));
    g.drawFittedText(title, boxBounds().reduced(20).removeFromTop(40), juce::Justification::centred, 2);
    const juce::Rectangle<int> bar = barBounds();
    if (!source)
    {
        const juce::Rectangle<int> spinner = bar.withSizeKeepingCentre(bar.getHeight(), bar.getHeight());
        getLookAndFeel().drawSpinningWaitAnimation(g, juce::Colours::white, spinner.getX(), spinner.getY(),
                                                   spinner.getWidth(), spinner.getHeight());
        return;
    }
    g.setColour(barTrack);
    g.fillRect(bar);
    g.setColour(widgetsColour);
    g.fillRect(bar.withWidth(juce::roundToInt(bar.getWidth() * progress)));
}

void ModalOptimizingPanel::View::timerCallback()
{
    if (source) progress = juce::jlimit(0.0, 1.0, source());
    repaint();
}

void ModalOptimizingPanel::setRoot(juce::Component* root)
{
    close();
    panel().root = root;
}

void ModalOptimizingPanel::displayWithIndicator(const std::string& text)
{
    display(text, {});
}

void ModalOptimizingPanel::displayWithBar(const std::string& title, std::function<double()> progress)
{
    display(
        title, progress ? std::move(progress) : [] { return 0.0; });
}

void ModalOptimizingPanel::close()
{
    Panel& state = panel();
    state.view.reset();
    state.shown = false;
    state.text.clear();
    state.bar = false;
}

bool ModalOptimizingPanel::isShown()
{
    return panel().shown;
}

const std::string& ModalOptimizingPanel::shownText()
{
    return panel().text;
}

bool ModalOptimizingPanel::showsBar()
{
    return panel().bar;
}

ModalOptimizingPanel::View* ModalOptimizingPanel::view()
{
    return panel().view.get();
}
