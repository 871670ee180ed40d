/*
 * Presents an alert and tracks it in a small shared record, which every button captures weakly
 * together with the number of its showing.
 */
#include "ui/studio/manager/StudioRouteAlert.h"

StudioRouteAlert::StudioRouteAlert(std::string alertMessage, std::vector<QNUEAlertAction> alertActions)
    : message(std::move(alertMessage)), actions(std::move(alertActions))
{
}

void StudioRouteAlert::present()
{
    if (showing->onScreen) return;
    showing->onScreen = true;
    // If showing 1 is dismissed and the alert is presented again as 2, a late tap from showing 1
    // finds onScreen true but 1 != 2, and returns.
    const int generation = ++showing->generation;
    std::vector<QNUEAlertAction> buttons;
    for (const auto& action : actions)
        buttons.push_back(buttonFor(action, generation));
    QNUEAlertController::presentAlertControllerWithTitle(title, message, buttons);
}

QNUEAlertAction StudioRouteAlert::buttonFor(const QNUEAlertAction& action, int generation) const
{
    const std::weak_ptr<Showing> shown = showing;
    return QNUEAlertAction::actionWithTitle(action.title, action.style,
                                            [shown, generation, handler = action.handler]
                                            {
                                                const auto state = shown.lock();
                                                if (state == nullptr || !state->onScreen ||
                                                    state->generation != generation)
                                                    return;
                                                // Cleared before the handler runs, so a handler may
                                                // present this same alert again; present() would
                                                // otherwise return at once.
                                                state->onScreen = false;
                                                if (handler) handler();
                                            });
}

void StudioRouteAlert::dismiss(const std::function<void()>& completion)
{
    // Only the flag changes here; the buttons already presented then fail their onScreen test.
    showing->onScreen = false;
    if (completion) completion();
}
