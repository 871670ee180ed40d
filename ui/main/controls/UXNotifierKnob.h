#pragma once

#include "ui/main/controls/UXKnob.h"
#include "ui/main/controls/UXKnobTrigger.h"

#include <functional>

// A knob that tells its delegate each value set from outside (the engine, a double tap, the single-tap
// cycle); drags move the knob without going through `setValue` and are not told.
template <typename Knob> class UXNotifying : public Knob
{
public:
    void setValue(float value) override
    {
        Knob::setValue(value);
        if (passKnobValue) passKnobValue(*this);
    }

    std::function<void(Knob&)> passKnobValue;
};

using UXNotifierKnob = UXNotifying<UXKnob>;
using UXNotifierTrigger = UXNotifying<UXKnobTrigger>;
