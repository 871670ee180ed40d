#pragma once

#include "ui/kit/UXButton.h"

#include <functional>

// An invisible knob that stands for a value: it keeps the value as it is set and tells its delegate of
// each change; setting the value it already holds does nothing.
class CustomUXNotifierKnob : public UXButton
{
public:
    void setValue(float newValue) override
    {
        if (newValue == value()) return;
        UXButton::setValue(newValue);
        if (passKnobValue) passKnobValue(*this);
    }

    std::function<void(CustomUXNotifierKnob&)> passKnobValue;
};
