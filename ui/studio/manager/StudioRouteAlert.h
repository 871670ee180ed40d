#pragma once

#include "ui/kit/QNUEAlertController.h"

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

    // The action as the presented alert runs it: once, and only while that showing is on screen.
    QNUEAlertAction buttonFor(const QNUEAlertAction& action, int generation) const;

    std::string title;
    std::string message;
    std::vector<QNUEAlertAction> actions;
    // Held weakly by the buttons of the presented alert: a button of an earlier showing, or of an alert
    // that is gone, does nothing.
    std::shared_ptr<Showing> showing = std::make_shared<Showing>();
};
