#include "ui/studio/manager/StudioRouteAlert.h"

StudioRouteAlert::StudioRouteAlert(std::string alertMessage, std::vector<QNUEAlertAction> alertActions)
    : message(std::move(alertMessage)), actions(std::move(alertActions))
{
}

void StudioRouteAlert::present()
{
    if (showing->onScreen) return;
    showing->onScreen = true;
    const int generation = ++showing->generation;
    const std::weak_ptr<Showing> shown = showing;
    std::vector<QNUEAlertAction> buttons;
    for (const auto& action : actions)
        buttons.push_back(QNUEAlertAction::actionWithTitle(action.title, action.style, [shown, generation, action] {
            const auto state = shown.lock();
            if (state == nullptr || !state->onScreen || state->generation != generation) return;
            state->onScreen = false;
            if (action.handler) action.handler();
        }));
    QNUEAlertController::presentAlertControllerWithTitle(title, message, buttons);
}

void StudioRouteAlert::dismiss(const std::function<void()>& completion)
{
    showing->onScreen = false;
    if (completion) completion();
}
