#pragma once

#include "ui/stomps/panels/SelectorStompPanel.h"

// The acoustic simulator: its top and body types are thumb wheels of three rest positions (drawn from their
// row's films), and its pickup a horizontal slide switch. A reported type that stops between two positions moves its wheel to the
// nearest one, which reports the move. Main thread only.
class StompAcousticSimulator final : public SelectorStompPanel
{
public:
    static constexpr int topType = 1, bodyType = 3, pickup = 4;

    using SelectorStompPanel::SelectorStompPanel;

    void loadView() override;
    void onMidiGuiParameterChanged(int parameter) override;
};
