#pragma once

#include "dsp/engine/SectionView.h"

namespace Models
{
class ModelBase;
}

// Whoever holds the rig's sections (the engine): what the controllers and the screens read the rig
// through. A view asks it for the section's model at each question.
class SectionSource
{
public:
    virtual ~SectionSource() = default;

    // The model in the section now; null for an empty or unknown section. Safe on the audio thread.
    virtual const Models::ModelBase* currentModel(Section section) const = 0;

    SectionView section(Section section) const { return {section, *this}; }
};
