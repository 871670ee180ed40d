#pragma once

namespace QN::ZRB::TK
{

// Shapes of the in-place windows: the whole window, its rising half (fade-in) or its falling half
// (fade-out).
enum WindowShape : int
{
    fullWindow = 0,
    risingHalf = 1,
    fallingHalf = 2,
};

// buffer[i] *= 0.5 + 0.5·cos(π·i·k/n + φ), k = 2 for the full window, else 1; φ = 0 for the falling
// half, else π.
void applyHannWindow(float* buffer, int n, int shape);

// Four-term Blackman-Harris window with the same three shapes.
void applyBlackmanHarrisWindow(float* buffer, int n, int shape);

} // namespace QN::ZRB::TK
