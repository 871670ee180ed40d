#include "dsp/engine/models/Empty.h"

#include <algorithm>

namespace Models
{

void Empty::process(ChannelPair input, ChannelPair output, int frames)
{
    if (frames <= 0) return;
    if (input.left != output.left) std::copy_n(input.left, frames, output.left);
    if (input.right != output.right) std::copy_n(input.right, frames, output.right);
}

} // namespace Models
