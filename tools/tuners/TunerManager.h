#pragma once

#include "tools/tuners/TunerUnit.h"

namespace QN::ZRB::TK
{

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

private:
    TunerUnit& tuner;
};

} // namespace QN::ZRB::TK
