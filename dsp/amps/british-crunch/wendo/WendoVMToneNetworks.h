#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// The preamp's output networks of the four-channel head: channel 1's volume network (one pole and one
// zero) and the tone stack with the channel volume of channels 2 to 4.

// Channel 1's analog section H(s) = (num0 + num1 s) / (den0 + den1 s) at its volume (engine value) and
// mode, mapped by the bilinear rule at fs into the section (its state kept).
struct WendoFirstOrder
{
    double num0, num1, den0, den1;
};
WendoFirstOrder wendoChannel1Output(float volume, int mode);
void designWendoChannel1Output(TK::FirstOrderSectionD& section, float volume, int mode, float fs);

// The tone stack's settings: the pots (engine values), the volume pot's travel and the two capacitors.
struct WendoToneSettings
{
    float treble, mid, bass, volumeTravel;
    double midCapacitor, smallCapacitor;
};
// The settings of channel (0..3) from its knobs; channel 1, which does not use the stack, gets the
// fixed middle settings.
WendoToneSettings wendoToneSettings(int channel, float bass, float mid, float treble, float volume, bool midShift);
void writeWendoToneStack(TK::StateSpaceFilter4d& f, const WendoToneSettings& s);

} // namespace QN::ZRB::FX::VN3
