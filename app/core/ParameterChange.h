#pragma once

#include "dsp/engine/ParameterRef.h"

// One change to the rig as the core's one write path takes it: a parameter set to a value, a section's
// bypass, or a parameter bound to a MIDI control (a learn). Plain data, so the MIDI path can make one on
// the audio thread.
struct ParameterChange
{
    enum class Kind
    {
        value,
        bypass,
        learn,
    };
    // Who asks, which decides the follow-up: the user (screens, live mode, the front's options, the
    // default rig), a bound MIDI control or footswitch (audio thread), the accelerometer.
    enum class Origin
    {
        user,
        midi,
        tilt,
    };

    Kind kind = Kind::value;
    // For a bypass only the section counts: the core takes the bypass id of its model.
    ParameterRef parameter;
    float value = 0.0f;
    int control = 0;
    Origin origin = Origin::user;

    static constexpr ParameterChange set(ParameterRef parameter, float value, Origin origin = Origin::user)
    {
        return {Kind::value, parameter, value, 0, origin};
    }
    static constexpr ParameterChange bypass(Section section, bool bypassed)
    {
        return {Kind::bypass, {section, ParamId()}, bypassed ? 1.0f : 0.0f, 0, Origin::user};
    }
    static constexpr ParameterChange learn(ParameterRef parameter, int control)
    {
        return {Kind::learn, parameter, 0.0f, control, Origin::user};
    }
};
