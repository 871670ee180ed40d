#pragma once

#include "dsp/amps/american/velmira/CalderVelmiraNetworkStep.h"
#include "dsp/blocks/filters/ModalFilterStep.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

#include <optional>

namespace QN::ZRB::FX::VN3
{

// A Velmira preamp network's step in its modes, found when its design changes: an RC network's modes are
// real and apart. Where the column step's state waits on the last through a broadcast and three sums,
// this waits on one multiply-add on four float lanes.
using CalderVelmiraModes = TK::ModalFilterStep<float, TK::FourTermSum::halves, TK::FourTermSum::inTurn>;

// The entries of the modes' shapes below this of their row's largest are the search's rounding, made
// exactly 0: a state that the network leaves alone (its output at Gain1 0) then stays exactly 0.
inline constexpr double calderVelmiraModeFlush = 1e-13;

// One run of samples of a network: in its modes where it has them, else by its columns. Loaded from the
// network for a run; keep() hands the state back.
class CalderVelmiraModalStep
{
public:
    CalderVelmiraModalStep(const TK::StateSpaceFilter4d& network, const CalderVelmiraModes& modes);

    // The output from the last state and the input u; the state moves on.
    [[gnu::always_inline]] float tick(float u)
    {
        if (!modal) [[unlikely]]
            return columns->tick(u);
        return modal->step(u);
    }

    void keep(TK::StateSpaceFilter4d& network) const;

private:
    std::optional<CalderVelmiraModes::Run> modal;    // with modes
    std::optional<CalderVelmiraNetworkStep> columns; // without
};

} // namespace QN::ZRB::FX::VN3
