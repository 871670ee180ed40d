#pragma once

#include "ui/stomps/panels/PedalStompPanel.h"

#include <array>

class UXDigitLabel;

// The three-voice harmoniser's panel. One volume and one pan knob show, those of the voice picked with the
// three select switches (the "Voice Selector"); the three enable switches carry digit labels of their
// voice's interval ("Uni" to "Oct" with an up or down arrow), which two arrow buttons step for the picked
// voice; a scale button cycles the harmony scale, shown by a three-letter digit label. Main thread only.
class StompChoir : public PedalStompPanel
{
public:
    static constexpr int modelIndex = 24;
    static constexpr int voices = 3;
    // The parameters: the voices' volumes 0-2 and pans 3-5, key 6, mix 7, scale 8, enables 9-11,
    // intervals 12-14, the voice selector 15 and the bypass 16.
    static constexpr int keyId = 6, mixId = 7, scaleId = 8, firstEnableId = 9, firstIntervalId = 12,
                         selectorId = 15, bypassId = 16;
    static constexpr int scaleCount = 8;

    StompChoir();

    int selectedVoice() const { return voice; }
    int currentScale() const { return scale; }
    UXButton& voiceSelect(int v) const { return *selects[size_t(v)]; }
    UXButton& voiceEnable(int v) const { return *switches[size_t(v)]; }
    const UXDigitLabel& intervalLabel(int v) const { return *intervals[size_t(v)]; }
    const UXDigitLabel& scaleLabel() const { return *scaleName; }
    UXButton& scaleButton() const { return *scaleKey; }
    UXButton& upArrow() const { return *up; }
    UXButton& downArrow() const { return *down; }

    // The interval's name for 0 to 7, null otherwise.
    static const char* textForVoiceInterval(int interval);

    void loadView() override;
    void setupKnobsConnections() override;
    void engineValuesToControls() override;
    void resized() override;

    void onKey();
    void onUpArrow();
    void onDownArrow();
    void onSelectVoice(UXButton& sender);
    void onBypassVoice(UXButton& sender);

private:
    void stepInterval(int by);
    void updateIntervalLabel(int v);
    void currentScaleChanged();
    void updateVoiceSelectIcons();
    void updateVolumePanKnobs();

    std::array<UXButton*, voices> selects{};
    std::array<UXDigitLabel*, voices> intervals{};
    UXDigitLabel* scaleName = nullptr;
    UXButton* scaleKey = nullptr;
    UXButton* up = nullptr;
    UXButton* down = nullptr;
    int voice = 0;
    int scale = 0;
};
