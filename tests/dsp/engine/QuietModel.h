#pragma once

#include "dsp/engine/ModelBase.h"

// A model without a kernel, for tests that need only its parameters: every step of its life does
// nothing and it plays nothing.
class QuietModel : public Models::ModelBase
{
public:
    using ModelBase::ModelBase;
    void create() override {}
    void destroyKernel() override {}
    void prepare() override {}
    void releaseResources() override {}
    void reset() override {}
    void setSampleRate(float) override {}
    void setMaxBlockSize(int) override {}
    void process(Models::ChannelPair, Models::ChannelPair, int) override {}
};
