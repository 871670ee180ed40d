#pragma once

#include "ui/main/controls/UXLevel.h"

// A level bar shown as a meter: its value is always a fraction 0 to 1 of the steps, whatever the preference
// for integer values.
class UXLeftLevel : public UXLevel
{
public:
    void setValue(float value) override;
};
