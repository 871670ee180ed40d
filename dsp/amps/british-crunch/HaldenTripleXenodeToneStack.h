#pragma once

#include "dsp/amps/framework/FlexiToneStacks.h"

namespace QN::ZRB::FX::VN3
{

// The continuous system of the bass/mid/treble network with its presence
// branch at bass b, mid m, treble t (pot fractions after the taper) and
// presence p; the presence pot is the resistance 100 k x p + 22 k.
ContinuousSystem<4> haldenTripleXenodeToneStack(double b, double m, double t, double p);

namespace HaldenTripleXenode
{
// A 4-state tone circuit with the presence pot inside it: no separate
// presence section, setPresence rebuilds the circuit.
class ToneEq final : public FlexiToneStackStage<NoPresenceSection, 4>
{
public:
    ToneEq();
    void process(float* buffer, int frames) override;
    void setBass(float x) override;
    void setMid(float x) override;
    void setTreble(float x) override;
    void setPresence(float x) override;

private:
    ContinuousSystem<4> circuitSystem() const override;
    void designPresence() override {}
};
} // namespace HaldenTripleXenode

} // namespace QN::ZRB::FX::VN3
