#pragma once

#include "ui/main/QNUEAlertController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// An alert the studio keeps and shows again and again: its title may change before each showing, and it
// counts as on screen from its presentation until one of its buttons is tapped or it is dismissed. A tap on
// a button of a showing that was dismissed does nothing.
class StudioRouteAlert
{
public:
    StudioRouteAlert(std::string message, std::vector<QNUEAlertAction> actions);

    void setTitle(std::string newTitle) { title = std::move(newTitle); }
    const std::string& getTitle() const { return title; }
    bool isOnScreen() const { return showing->onScreen; }
    // Presents the alert through the alert presenter; nothing while it is on screen.
    void present();
    // Takes the alert off screen, then runs `completion` (when given).
    void dismiss(const std::function<void()>& completion = {});

private:
    struct Showing
    {
        bool onScreen = false;
        int generation = 0;
    };

    std::string title;
    std::string message;
    std::vector<QNUEAlertAction> actions;
    // Shared with the button handlers of the presented alert, which outlive neither the alert's meaning
    // nor, through the weak reference they hold, the alert itself.
    std::shared_ptr<Showing> showing = std::make_shared<Showing>();
};
