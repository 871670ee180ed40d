#pragma once

namespace Models
{

// Two channel pointers: the buffer argument of a model's process calls. In the
// rig both name the same mono buffer, except the output of an amplifier that
// writes two outputs (ModelBase::writesTwoOutputs).
struct ChannelPair
{
    float* left = nullptr;
    float* right = nullptr;
};

} // namespace Models
