#pragma once

#include "dsp/engine/SectionView.h"

// Whoever hands out views of the rig's sections (the engine): what the controllers read the rig through.
class SectionSource
{
public:
    virtual ~SectionSource() = default;
    virtual SectionView section(Section section) const = 0;
};
