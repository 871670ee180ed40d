#pragma once

#include <cstdint>
#include <vector>

namespace Resources
{

// Two drumsticks struck together: a short burst of wood noise over a few damped high modes, peaking at
// -3 dBFS, about 120 ms long and silent at its end. The same seed gives the same click.
std::vector<float> sticksClick(double fs, uint32_t seed = 5000);

} // namespace Resources
