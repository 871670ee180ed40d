#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Platform
{

// An alert the program shows the user: optional title and message and one button per entry. The
// presenter shows it and, when the user taps a button, calls `tapped` with the button's position.
struct Alert
{
    struct Button
    {
        std::string title;
        bool cancel = false;
    };
    std::string title;
    std::string message;
    std::vector<Button> buttons;
};

using AlertPresenter = std::function<void(const Alert& alert, const std::function<void(size_t button)>& tapped)>;

// Shows the alert through the installed presenter. Without a screen the default presenter writes the
// alert's text to standard error and taps nothing.
void presentAlert(const Alert& alert, const std::function<void(size_t button)>& tapped);
// Installs a presenter (the screens' or a test's); an empty one puts the default back.
void setAlertPresenter(AlertPresenter presenter);

} // namespace Platform
