/*
 * Turns the actions into a platform alert, and the index of the tapped button back into a handler
 * call.
 */
#include "ui/kit/QNUEAlertController.h"

#include "platform/services/AlertPresenter.h"

namespace QNUEAlertController
{

void presentAlertControllerWithTitle(const std::optional<std::string>& title,
                                     const std::optional<std::string>& message,
                                     const std::vector<QNUEAlertAction>& actions)
{
    Platform::Alert alert{title.value_or(""), message.value_or(""), {}};
    for (const QNUEAlertAction& action : actions)
        alert.buttons.push_back({action.title, action.style == 1});
    // The actions are captured by value, so the handlers outlive the caller's vector; buttons keep
    // its order, so indices match.
    Platform::presentAlert(alert, [actions](size_t button) {
        if (button < actions.size() && actions[button].handler) actions[button].handler();
    });
}

} // namespace QNUEAlertController
