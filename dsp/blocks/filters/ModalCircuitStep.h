#pragma once

#include "dsp/blocks/filters/CoordinateCircuitStep.h"
#include "dsp/blocks/filters/RealModes.h"

#include <array>

namespace QN::ZRB::TK
{

// CarriedCircuitStep over the modes of a CircuitModel's discrete state step, Ad = V diag(l) V^-1: the
// carried free state is m = V^-1 z, each mode steps from itself alone, and the port voltages and the
// output read the modes through D V and Co V. An RC network's modes are real and apart; the numbers are
// those of the model's own step but for rounding. A step without real, distinct modes is carried in the
// model's own state, through all its state columns.
template <int N, int Inputs, int Currents, int Ports, unsigned Fixed, uint64_t Empty = 0>
class ModalCircuitStep : public CoordinateCircuitStep<N, Inputs, Currents, Ports, Fixed, true, Ports, Empty>
{
    using Base = CoordinateCircuitStep<N, Inputs, Currents, Ports, Fixed, true, Ports, Empty>;
    using Carried = CarriedCircuitStep<N, Inputs, Currents, Ports, Fixed, true, Empty>;

public:
    using typename Base::Model;
    // How far from diagonal V^-1 Ad V may come out, against Ad's largest entry.
    static constexpr double modeTolerance = 1e-9;

    // The weights from the model's discrete blocks, as CarriedCircuitStep::build: in the modes where the
    // step has real, distinct ones (stepsStatesApart() then tells), else in the model's state.
    void build(const Model& m, const std::array<double, Inputs>& fixedInputs)
    {
        typename RealModes<N>::Square ad;
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
                ad[r][c] = m.Ad[r * N + c];
        if (!modes.find(ad, modeTolerance))
        {
            Base::setCoordinates(Base::identity(), Base::identity());
            Carried::build(m, fixedInputs);
            return;
        }
        Base::setCoordinates(modes.v, modes.inverse);
        auto b = Base::blocksIn(m, modes.v, modes.inverse);
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
                b.Ad[r * N + c] = r == c ? modes.l[size_t(r)] : 0.0;
        Carried::build(b, fixedInputs);
    }

private:
    RealModes<N> modes;
};

} // namespace QN::ZRB::TK
