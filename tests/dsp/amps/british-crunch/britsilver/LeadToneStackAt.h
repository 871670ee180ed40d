/*
 * Sets four knob values on a new kernel of either lead head, reads back the stack inputs its
 * setters lead to, and feeds them to the one britSilverToneStack both heads share, so the two
 * results can differ only through those inputs.
 */
#pragma once

#include "dsp/amps/british-crunch/britsilver/BritSilverKernel.h"
#include "dsp/amps/british-crunch/britsilver/BritSilverToneStack.h"
#include "dsp/amps/british-crunch/britsilver/VarroMarlowJCMKernel.h"

namespace QN::ZRB::FX::VN3
{
// The lead heads' tone stack at each head's knobs (engine values), through that head's tapers.
inline ContinuousSystem<8> silverToneStackAt(float bass, float mid, float treble, float master)
{
    BritSilverKernel k;
    k.setBass(bass);
    k.setMid(mid);
    k.setTreble(treble);
    k.setMaster(master);
    const auto [b, m, t, a] = k.toneStackInputs();
    return britSilverToneStack(b, m, t, a);
}

inline ContinuousSystem<8> jcmToneStackAt(float bass, float mid, float treble, float master)
{
    VarroMarlowJCMKernel k;
    k.setBass(bass);
    k.setMiddle(mid);
    k.setTreble(treble);
    k.setMaster(master);
    // Bound by position: the order must match britSilverToneStack's parameters.
    const auto [b, m, t, a] = k.toneNetworkInputs();
    return britSilverToneStack(b, m, t, a);
}
} // namespace QN::ZRB::FX::VN3
