#pragma once

#include "dsp/amps/american/velmira/CalderVelmiraNetworkStep.h"
#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/filters/RealModes.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

#include <array>
#include <optional>

namespace QN::ZRB::FX::VN3
{

// A Velmira preamp network's step in its modes, A = V diag(l) V^-1, found in double when its design
// changes: an RC network's modes are real and apart. The modes m = V^-1 x step each from itself alone,
// m = l m + V^-1 B u, one multiply-add on four lanes, and the output reads them through C V; where the
// column step's state waits on the last through a broadcast and three sums, this waits on one
// multiply-add. A network without real, distinct modes takes the column step.
struct CalderVelmiraModes
{
    // How far from diagonal V^-1 A V may come out, against A's largest entry.
    static constexpr double tolerance = 1e-9;

    bool found = false;
    TK::Float4 l{}, b{}, c{};
    float d = 0.0f;
    TK::RealModes<4>::Square v{}, inverse{};

    // The modes of the network's discrete step.
    void find(const TK::StateSpaceFilter4d::Stepper& st);
};

// One run of samples of a network: in its modes where it has them, else by its columns. Loaded from the
// network for a run; keep() hands the state back.
class CalderVelmiraModalStep
{
public:
    CalderVelmiraModalStep(const TK::StateSpaceFilter4d& network, const CalderVelmiraModes& modes);

    // The output from the last state and the input u; the state moves on.
    [[gnu::always_inline]] float tick(float u)
    {
        if (!modes.found) [[unlikely]]
            return columns->tick(u);
        const TK::Float4 weighted = modes.c * m;
        const TK::Float4 pairs = weighted + __builtin_shufflevector(weighted, weighted, 2, 3, 0, 1);
        const float y = (pairs[0] + pairs[1]) + modes.d * u;
        m = modes.l * m + modes.b * u;
        return y;
    }

    void keep(TK::StateSpaceFilter4d& network) const;

private:
    const CalderVelmiraModes& modes;
    std::optional<CalderVelmiraNetworkStep> columns; // without modes only
    TK::Float4 m{};
};

} // namespace QN::ZRB::FX::VN3
