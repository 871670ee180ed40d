#pragma once

namespace Models
{

// Two channel pointers: the buffer argument of a model's process calls. In the
// rig both name the same mono buffer, except the output of a model that writes
// two outputs and, after it, the pair of a model that takes two inputs
// (ModelBase::writesTwoOutputs, takesTwoInputs).
struct ChannelPair
{
    float* left = nullptr;
    float* right = nullptr;
};

} // namespace Models
