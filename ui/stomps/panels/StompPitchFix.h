#pragma once

#include "ui/main/controls/UXNotifierKnob.h"
#include "ui/stomps/panels/PedalStompPanel.h"

#include <array>
#include <memory>

class UXBarLevel;
class UXDigitLabel;

// The pitch-correction effect's panel: a strength knob with its "SOFT" / "MEDIUM" / "HARD" digit label, a
// scale knob with the scale's name, twelve key buttons (C to B; pressing the lit key again clears the key
// and turns the scale chromatic) and the correction meter, which polls the engine's correction 120 times a
// second while the effect is on and is hidden while it is bypassed. The polling stops for good in
// `removeObservers`. Main thread only.
class StompPitchFix : public PedalStompPanel
{
public:
    static constexpr int modelIndex = 25;
    static constexpr int modeId = 0, scaleId = 1, keyId = 2, bypassId = 3;
    static constexpr int keyCount = 12, firstKeyTag = 20;
    static constexpr int meterSteps = 12;

    StompPitchFix();
    ~StompPitchFix() override;

    // The meter's segment for a correction in cents (-50 to 50): 6 for none.
    static int segmentsForCorrection(float cents);

    const std::array<UXButton*, keyCount>& keys() const { return keyButtons; }
    int currentKey() const { return key; }
    const UXBarLevel& correctionLevel() const { return *meter; }
    const UXDigitLabel& modeLabel() const { return *modeName; }
    const UXDigitLabel& scaleLabel() const { return *scaleName; }
    // Whether the meter's polling exists, and whether it runs (not paused).
    bool hasCorrectionLink() const;
    bool correctionLinkRuns() const;

    void viewDidLoad() override;
    void loadView() override;
    void setupKnobsConnections() override;
    void engineValuesToControls() override;
    void removeObservers() override;
    void onButton(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void resized() override;

    void onKey(UXButton& keyButton);
    void updateCorrectionLevel();

private:
    class CorrectionLink;

    void startLink();
    void stopLink();
    void followBypass();
    void setCurrentKey(int newKey, bool forceChromatic);
    void updateKeyButtons();
    void updateLEDs(UXKnobTrigger& knob);

    std::array<UXButton*, keyCount> keyButtons{};
    UXBarLevel* meter = nullptr;
    UXDigitLabel* modeName = nullptr;
    UXDigitLabel* scaleName = nullptr;
    std::unique_ptr<CorrectionLink> link;
    int key = 0;
};
