#pragma once

#include "ui/main/controls/UXLevel.h"

// A level that lights a single step, at the position of its value, instead of a filled run.
class UXBarLevel : public UXLevel
{
public:
    void displaceFilmForCurrentValue() override;
};
