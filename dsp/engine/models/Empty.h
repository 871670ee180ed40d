#pragma once

#include "dsp/engine/ModelBase.h"

#include <algorithm>

namespace Models
{

// The model of an effect section that holds no effect: one hidden bypass
// switch (id 0, default on), no listed parameters, and a copy from input to
// output.
class Empty final : public ModelBase
{
public:
    static constexpr const char* typeName = "Empty";
    static constexpr int bypassId = 0;
    static constexpr ParameterRow parameterTable[] = {{bypassId, "", "%01.0f", kindLinear, kindLinear, true, 1, 0, 1, 0, 1}};

    explicit Empty(const ModelRow* row = nullptr) : ModelBase(row) {}

    std::string_view name() const override { return typeName; }
    void create() override { addParameters(parameterTable); }
    void destroyKernel() override {}
    void prepare() override {}
    void releaseResources() override {}
    void reset() override {}
    void setSampleRate(float) override {}
    void setMaxBlockSize(int) override {}
    void process(ChannelPair input, ChannelPair output, int frames) override
    {
        if (frames <= 0) return;
        if (input.left != output.left) std::copy_n(input.left, frames, output.left);
        if (input.right != output.right) std::copy_n(input.right, frames, output.right);
    }
    int bypassParameterId() const override { return bypassId; }
    int parameterCount() const override { return 0; }
};

} // namespace Models
