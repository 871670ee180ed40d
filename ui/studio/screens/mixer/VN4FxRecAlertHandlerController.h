#pragma once

#include "platform/base/ScopedObservers.h"
#include "ui/studio/screens/mixer/NodeItemListener.h"
#include "ui/studio/screens/mixer/ScreenPresence.h"
#include "ui/studio/screens/mixer/VN4FxRecAlert.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The transparent overlay a rig screen lays over itself: it follows the studio's real-time audio track and
// fades the FX/REC panel in (0.4 s) while the track is not armed or its effect is not on the live rig, and
// out once both are. The panel's buttons ask the studio manager to turn the effect on and to arm the track;
// the panel follows the track's item. Touches outside the panel reach the rig screen. Main thread only.
class VN4FxRecAlertHandlerController final : public juce::Component
{
public:
    static constexpr int fadeMs = 400;

    VN4FxRecAlertHandlerController();

    VN4FxRecAlert& fxRecAlert() { return alert; }
    // The alpha the panel is fading to.
    float targetAlpha() const { return target; }

    void rebuildFromNode();
    void updateFxRecAlert();

    bool hitTest(int x, int y) override;
    void resized() override;
    void parentHierarchyChanged() override { presence.update(); }
    void visibilityChanged() override { presence.update(); }

private:
    void viewWillAppear();
    void viewDidDisappear();

    VN4FxRecAlert alert;
    QN::DAW::ProjectItem item;
    float target = 0.0f;
    NodeItemListener listener;
    ScreenPresence presence;
    Platform::ScopedObservers whileShown;
};
