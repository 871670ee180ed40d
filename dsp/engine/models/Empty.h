#pragma once

#include "dsp/engine/ModelBase.h"

namespace Models
{

// The model of an effect section that holds no effect: one hidden bypass
// switch (id 0, default on), no listed parameters, and a copy from input to
// output.
class Empty final : public ModelBase
{
public:
    std::string_view name() const override { return "Empty"; }
    void create() override { addSwitchParameter(0, "", 1.0f); }
    void destroyKernel() override {}
    void prepare() override {}
    void releaseResources() override {}
    void reset() override {}
    void setSampleRate(float) override {}
    void setMaxBlockSize(int) override {}
    void process(ChannelPair input, ChannelPair output, int frames) override;
    int bypassParameterId() const override { return 0; }
    int parameterCount() const override { return 0; }
};

} // namespace Models
