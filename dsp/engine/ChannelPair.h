#pragma once

namespace Models
{

// Two channel pointers: the buffer argument of a model's process calls. In the
// rig both name the same mono buffer.
struct ChannelPair
{
    float* left = nullptr;
    float* right = nullptr;
};

} // namespace Models
