#pragma once

#include "ui/stomps/panels/SelectorStompPanel.h"

// A selector of a few positions whose model keeps the position in an integer parameter and adds a hidden
// proxy from 0 to 1 that MIDI learns and drives: holding the selector learns the proxy, a reported proxy
// value p becomes the position int(multiplier x p) (stored only when it differs), and the proxy's
// automation tints the selector. The selector carries the position's id, so the base moves it from the
// position's report. Main thread only.
struct ProxySelectorRow
{
    const char* className;
    int selector;   // the position parameter, the selector's tag
    int proxy;      // the hidden companion
    int multiplier; // positions - 1
    // The pedalboard's post-effect button moves by this much under the panel.
    double postFxButtonOffset = 0.0;
    // The layout's toggles are slide switches, on at the bottom.
    bool slideSwitches = false;
};

// The pickup selector (its six pickup and phase switches slide), the range slider and the range selector.
inline constexpr ProxySelectorRow proxySelectorRows[] = {
    {"StompScarlock", 1, 10, 2, -58.0, true},
    {"StompTrebleBooster", 1, 3, 2},
    {"StompFoxPhaser", 5, 6, 3},
};

class ProxySelectorStompPanel : public SelectorStompPanel
{
public:
    ProxySelectorStompPanel(const FilmStripRow& film, const ProxySelectorRow& proxy);
    // The position a proxy value stands for.
    int positionOf(float proxyValue) const { return int(float(proxyRowOf.multiplier) * proxyValue); }
    const ProxySelectorRow& proxyRow() const { return proxyRowOf; }

    void loadView() override;
    void onHoldTimeOut(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void onMidiGuiParameterAutomated(int parameter) override;
    double preferredPostFxButtonOffset() const override { return proxyRowOf.postFxButtonOffset; }

private:
    void useSlideSwitches();

    const ProxySelectorRow& proxyRowOf;
};
