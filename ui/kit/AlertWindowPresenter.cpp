/*
 * Turns a platform alert into a modal JUCE window that returns at once and reports the tapped
 * button later through a callback.
 */
#include "ui/kit/AlertWindowPresenter.h"

#include "platform/services/AlertPresenter.h"
#include "ui/kit/TopMostController.h"

namespace
{
void present(const Platform::Alert& alert, const std::function<void(size_t button)>& tapped)
{
    // The window owns itself: the last argument of enterModalState has JUCE delete it once it is
    // dismissed.
    auto* window = new juce::AlertWindow(alert.title, alert.message, juce::MessageBoxIconType::NoIcon,
                                         topMostController());
    bool returnKeyTaken = false;
    for (size_t i = 0; i < alert.buttons.size(); ++i)
    {
        const Platform::Alert::Button& button = alert.buttons[i];
        juce::KeyPress key;
        if (button.cancel)
            key = juce::KeyPress(juce::KeyPress::escapeKey);
        else if (!std::exchange(returnKeyTaken, true))
            key = juce::KeyPress(juce::KeyPress::returnKey);
        // Results start at 1 because 0 means dismissed without a choice. The second button returns
        // 2, which the callback turns back into index 1.
        window->addButton(button.title, static_cast<int>(i) + 1, key);
    }
    // An alert without buttons still needs one to go away; it taps nothing.
    if (alert.buttons.empty()) window->addButton("OK", 0, juce::KeyPress(juce::KeyPress::returnKey));
    // The handler is captured by value, as this function has returned by the time a button is
    // tapped.
    window->enterModalState(true,
                            juce::ModalCallbackFunction::create(
                                [tapped](int result)
                                {
                                    if (result > 0) tapped(static_cast<size_t>(result - 1));
                                }),
                            true);
}
} // namespace

void installAlertWindowPresenter()
{
    Platform::setAlertPresenter(present);
}
