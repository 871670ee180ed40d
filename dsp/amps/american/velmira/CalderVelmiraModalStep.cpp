/*
 * Chooses the stepper for a run once, at construction: exactly one of the two optionals is filled,
 * and keep() must write back from that same one.
 */
#include "dsp/amps/american/velmira/CalderVelmiraModalStep.h"

namespace QN::ZRB::FX::VN3
{

CalderVelmiraModalStep::CalderVelmiraModalStep(const TK::StateSpaceFilter4d& network,
                                               const CalderVelmiraModes& modes)
{
    if (modes.inModes())
        modal.emplace(modes, network);
    else
        columns.emplace(network.stepper());
}

void CalderVelmiraModalStep::keep(TK::StateSpaceFilter4d& network) const
{
    if (modal)
        modal->keep(network);
    else
        columns->keep(network);
}

} // namespace QN::ZRB::FX::VN3
