/*
 * Presents an alert through a presenter that records it and its tap callback, then taps the
 * buttons by index.
 */
#include "ui/kit/QNUEAlertController.h"

#include "platform/services/AlertPresenter.h"

#include <gtest/gtest.h>

TEST(QNUEAlertController, OneButtonPerActionInOrderAndTheTappedHandlerRuns)
{
    std::function<void(size_t)> tap;
    Platform::Alert shown;
    Platform::setAlertPresenter([&](const Platform::Alert& alert, const std::function<void(size_t)>& tapped) {
        shown = alert;
        tap = tapped;
    });
    int pressed = -1;
    QNUEAlertController::presentAlertControllerWithTitle(
        "Title", std::nullopt,
        {QNUEAlertAction::actionWithTitle("Cancel", 1), QNUEAlertAction::actionWithTitle("Save", 0, [&] { pressed = 1; })});
    // The presenter refers to locals of this test, so it is removed once the alert is recorded;
    // tap is a copy and can still be called.
    Platform::setAlertPresenter({});
    ASSERT_EQ(shown.buttons.size(), 2u);
    EXPECT_EQ(shown.title, "Title");
    EXPECT_EQ(shown.message, "");
    EXPECT_TRUE(shown.buttons[0].cancel);
    EXPECT_FALSE(shown.buttons[1].cancel);
    tap(0); // no handler
    EXPECT_EQ(pressed, -1);
    tap(1);
    EXPECT_EQ(pressed, 1);
    // No button has this index; the call must simply return.
    tap(7);
}
