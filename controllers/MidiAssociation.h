#pragma once

#include "dsp/engine/ParameterRef.h"

#include <string>

// A rig parameter bound to a control change: of a MIDI source, or a footswitch of the foot controller
// (its control index as the number).
struct MidiAssociation
{
    std::string parameterName;
    ParameterRef parameter;
    int ccNumber = 0;

    bool operator==(const MidiAssociation&) const = default;
};
