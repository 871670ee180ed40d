#pragma once

namespace QN::ZRB::FX::VN3
{

// A pedal at fixed settings that a head plays through in front of its preamp. The rig supplies it (the
// amp families do not reach the effect kernels), so the head sees only its life cycle and its block
// process; the pedal sets its own fixed knobs in setSampleRate. process may take in == out.
class FrontPedal
{
public:
    virtual ~FrontPedal() = default;
    virtual void prepare() = 0;
    virtual void release() = 0;
    virtual void reset() = 0;
    virtual void setSampleRate(float fs) = 0;
    virtual void setMaxBlockSize(int n) = 0;
    virtual void process(const float* in, float* out, int n) = 0;
};

} // namespace QN::ZRB::FX::VN3
