#pragma once

namespace QN::ZRB::FX::VN3
{

// A triode stage's run whose sample step is its three phases in turn: predict(signal), the port voltages
// the linear step predicts; solve(), the currents there; complete(), the output as the state advances.
// A caller that runs several stages side by side takes the phases of each itself, so that their chains
// overlap.
template <typename Run> class PhasedStageRun
{
public:
    [[gnu::always_inline]] double step(double signal)
    {
        Run& run = static_cast<Run&>(*this);
        run.predict(signal);
        run.solve();
        return run.complete();
    }
};

} // namespace QN::ZRB::FX::VN3
