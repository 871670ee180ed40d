#pragma once

#include "platform/services/AlertPresenter.h"

#include <string>

namespace cli
{

// Alerts on the terminal: the text, then for a question its buttons and the answer read from the input, or
// the button that goes on (the last one that does not cancel) when `yes`. A question is answered by a
// button's title (any case), or y/yes for the button that goes on; anything else cancels.
Platform::AlertPresenter terminalPresenter(bool yes);

// Asks the question with the buttons Cancel and `proceed` through the current presenter; true when the user
// chose `proceed`.
bool confirmed(const std::string& question, const char* proceed);

} // namespace cli
