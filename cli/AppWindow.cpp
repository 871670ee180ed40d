#include "cli/AppWindow.h"

#include "platform/juce/MessageLoop.h"

namespace cli
{

AppWindow::AppWindow(Idiom idiom, juce::Rectangle<int> size, std::unique_ptr<juce::Component> screen)
    : juce::DocumentWindow("Vantor", juce::Colours::black, juce::DocumentWindow::allButtons, false),
      wrapper(idiom),
      shown(std::move(screen))
{
    if (shown)
    {
        shown->setBounds(wrapper.refRect());
        wrapper.addSubview(*shown);
    }
    setUsingNativeTitleBar(true);
    setContentNonOwned(&wrapper, false);
    setResizable(true, false);
    centreWithSize(size.getWidth(), size.getHeight());
    // On the desktop once it is whole, so that one native window is made, not one per setting.
    addToDesktop();
    setVisible(true);
}

AppWindow::~AppWindow()
{
    clearContentComponent();
}

void AppWindow::closeButtonPressed()
{
    Platform::stopMessageLoop();
}

bool AppWindow::keyPressed(const juce::KeyPress& key)
{
    if (key != juce::KeyPress('q', juce::ModifierKeys::ctrlModifier, 0)) return juce::DocumentWindow::keyPressed(key);
    Platform::stopMessageLoop();
    return true;
}

} // namespace cli
