#pragma once

#include "ui/stomps/panels/CustomUXNotifierKnob.h"
#include "ui/stomps/panels/PedalStompPanel.h"
#include "ui/stomps/panels/XYPadView.h"

// The voice-morphing pitch effect's panel: an XY pad whose finger mark sets "X" and "Y", and two enable
// switches choosing the one axis the mark moves on (they are exclusive; with both off the mark moves
// freely). Two invisible knobs stand for X and Y, so that a value set on them moves the mark. Holding an
// enable switch learns its axis. Main thread only.
class StompMorph : public PedalStompPanel
{
public:
    static constexpr int modelIndex = 26;
    static constexpr int xId = 0, yId = 1, xEnableId = 2, yEnableId = 3, bypassId = 4;

    StompMorph();

    XYPadView& pad() { return padView; }
    UIMovePoint& fingerMark() { return padView.fingerMark(); }
    UXButton& xSwitch() const { return *xEnable; }
    UXButton& ySwitch() const { return *yEnable; }
    CustomUXNotifierKnob& fakeXbutton() { return fakeX; }
    CustomUXNotifierKnob& fakeYbutton() { return fakeY; }

    void viewDidLoad() override;
    void loadView() override;
    void engineValuesToControls() override;
    void onButton(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void onMidiGuiParameterAutomated(int parameter) override;
    void resized() override;

    void onMorphDrag();
    void onXY(UXButton& enable);

private:
    void passKnobValue(CustomUXNotifierKnob& knob);
    void followEnables();
    void placeFromEngine();

    XYPadView padView;
    CustomUXNotifierKnob fakeX, fakeY;
    UXButton* xEnable = nullptr;
    UXButton* yEnable = nullptr;
};
