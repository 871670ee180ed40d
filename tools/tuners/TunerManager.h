#pragma once

#include "platform/base/NotificationName.h"
#include "tools/tuners/TunerUnit.h"

namespace QN::ZRB::TK
{

// The tuner's mute flag changed; the precision tuner's screen was closed.
inline constexpr Platform::NotificationName tunerMuteNotification{"tunerMuteNotification"};
inline constexpr Platform::NotificationName keenPitchClosedNotification{"keenPitchClosedNotification"};

// The screens' and the controllers' handle on the rig's everyday tuner (main thread); the unit is not
// owned.
class TunerManager
{
public:
    explicit TunerManager(TunerUnit& unit) : tuner(unit) {}

    // Switches the unit on or off, then announces it.
    void setActive(bool on);
    bool isActive() const { return tuner.isActive(); }
    // On when off, off when on.
    void invertState() { setActive(!isActive()); }
    // The reading of the unit: whether a pitch is heard, and then its note (0 = A ... 11 = A flat) and
    // deviation in cents; the outputs are written only when it is.
    bool getNote(int& note, float& cents) { return tuner.getNote(&note, &cents); }
    // Silences the rig's output while tuning, then announces it.
    void setMute(bool on);
    bool isMute() const { return tuner.isMute(); }
    // Hands the tuner step's input to the precision tuner instead of the basic one.
    void bypassBasicTuner(bool on) { tuner.setBypassBasicTuner(on); }
    bool isBasicTunerBypassed() const { return tuner.isBasicTunerBypassed(); }

private:
    TunerUnit& tuner;
};

} // namespace QN::ZRB::TK
