/*
 * Shows one modal progress box at a time over a root view, with a bar or a spinner and optionally
 * a cancel button. The static methods all work on a single shared state, which owns the view on
 * screen; displaying replaces that view and closing destroys it. The view drives itself from a
 * timer that polls the progress source and repaints. setRoot has to come before a display for
 * anything to appear.
 */
#include "ui/kit/ModalOptimizingPanel.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/WidgetsColour.h"

#include <memory>
#include <utility>

namespace
{
constexpr int framesPerSecond = 30;
const juce::Colour dimming = juce::Colours::black.withAlpha(0.6f);
const juce::Colour boxColour{0xff2a2a2a};
const juce::Colour barTrack{0xff505050};

// The state outlives each view. The root is held weakly, so it reads as null once that component
// is deleted, while the view belongs to this state and not to the root.
struct Panel
{
    bool shown = false;
    std::string text;
    bool bar = false;
    std::string cancelInfo;
    std::function<void()> cancelled;
    juce::Component::SafePointer<juce::Component> root;
    std::unique_ptr<ModalOptimizingPanel::View> view;
};

Panel& panel()
{
    static Panel state;
    return state;
}

void display(const std::string& text, std::function<double()> progress, const std::string& cancelInfo = {},
             std::function<void()> cancelled = {})
{
    Panel& state = panel();
    state.view.reset();
    state.shown = true;
    state.text = text;
    state.bar = progress != nullptr;
    state.cancelInfo = cancelInfo;
    state.cancelled = std::move(cancelled);
    // Without a root the panel still counts as shown, with its text and flags recorded, but there
    // is no view. Setting a root afterwards closes the panel and does not build one.
    if (state.root == nullptr) return;
    state.view = std::make_unique<ModalOptimizingPanel::View>(text, std::move(progress), cancelInfo);
    state.view->setBounds(state.root->getLocalBounds());
    state.root->addAndMakeVisible(*state.view);
}
} // namespace

ModalOptimizingPanel::View::View(std::string shownTitle, std::function<double()> progressSource,
                                 std::string cancelLine)
    : title(std::move(shownTitle)), cancelInfo(std::move(cancelLine)), source(std::move(progressSource))
{
    // The cancel line decides whether there is a button, so with an empty line the cancel action
    // cannot be reached.
    if (!cancelInfo.empty())
    {
        cancel = std::make_unique<juce::TextButton>("Cancel");
        cancel->onClick = [this] {
            cancel->setEnabled(false);
            // This view leaves the screen now and is deleted once its click has returned; the action may
            // then show the panel again.
            auto action = std::exchange(panel().cancelled, {});
            // Taking the view out of the shared state keeps the close below from deleting it while
            // its button's click is still running.
            if (auto* self = panel().view.release())
            {
                self->setVisible(false);
                juce::MessageManager::callAsync([self] { delete self; });
            }
            // Closing clears the stored action, which is why it was moved out beforehand. The
            // action runs last, so that a panel it shows is not closed again here.
            ModalOptimizingPanel::close();
            if (action) action();
        };
        addAndMakeVisible(*cancel);
    }
    startTimerHz(framesPerSecond);
    // Reads the progress once straight away, so the first paint does not wait a frame for it. The
    // source is therefore already called during construction, and then on each tick, so whatever
    // it captures must live until the panel is replaced or closed.
    timerCallback();
}

ModalOptimizingPanel::View::~View()
{
    stopTimer();
}

juce::Rectangle<int> ModalOptimizingPanel::View::boxBounds() const
{
    // The extra 60 points hold the cancel line and the button, and barBounds trims the same 60, so
    // the title and bar sit alike in both forms.
    const int height = cancelInfo.empty() ? 110 : 170;
    return getLocalBounds().withSizeKeepingCentre(juce::jmin(280, getWidth()), juce::jmin(height, getHeight()));
}

void ModalOptimizingPanel::View::resized()
{
    if (cancel) cancel->setBounds(boxBounds().removeFromBottom(44).withSizeKeepingCentre(100, 28));
}

juce::Rectangle<int> ModalOptimizingPanel::View::barBounds() const
{
    // In a full-size box, 280 by 110 after trimming, the inset leaves 240 by 70, and its lowest 12
    // points become the bar. Without a source the strip is 32 high, to fit a square spinner.
    return boxBounds().withTrimmedBottom(cancelInfo.empty() ? 0 : 60).reduced(20).removeFromBottom(source ? 12 : 32);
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
    if (!cancelInfo.empty())
    {
        g.setFont(appFont(12.0f));
        g.setColour(juce::Colours::white.withAlpha(0.75f));
        g.drawText(cancelInfo, bar.translated(0, 18).withHeight(16).expanded(0, 2), juce::Justification::centred);
    }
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
    // A 240-point bar at progress 0.25 is filled for 60 points.
    g.fillRect(bar.withWidth(juce::roundToInt(bar.getWidth() * progress)));
}

void ModalOptimizingPanel::View::timerCallback()
{
    // Clamped so that a source straying outside 0 to 1 cannot draw the fill beyond its track.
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
    // A null source would mean a spinner, so it is swapped for one that stays at 0 and the bar
    // remains. The cancellable form passes null through and does show the spinner.
    display(
        title, progress ? std::move(progress) : [] { return 0.0; });
}

void ModalOptimizingPanel::displayWithBar(const std::string& title, std::function<double()> progress,
                                          const std::string& cancelInfo, std::function<void()> cancelled)
{
    display(title, std::move(progress), cancelInfo, std::move(cancelled));
}

void ModalOptimizingPanel::close()
{
    // Harmless when nothing is shown. It does not run the cancel action, just drops it, and it
    // keeps the root for the next display.
    Panel& state = panel();
    state.view.reset();
    state.cancelInfo.clear();
    state.cancelled = {};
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
    // Refers to the live state, so the text changes with the next display and is empty after a
    // close.
    return panel().text;
}

bool ModalOptimizingPanel::isCancellable()
{
    return !panel().cancelInfo.empty();
}

bool ModalOptimizingPanel::showsBar()
{
    return panel().bar;
}

ModalOptimizingPanel::View* ModalOptimizingPanel::view()
{
    return panel().view.get();
}
