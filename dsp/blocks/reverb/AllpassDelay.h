#pragma once

#include <cstdint>
#include <vector>

namespace QN::ZRB::TK
{

// A Schroeder all-pass stage y[n] = -g x[n] + x[n - D] + g y[n - D] over a ring of N = D + 1 slots, each
// holding the input and the output written D samples earlier. Sizing allocates (main thread); process
// and clear do not.
class AllpassDelay
{
public:
    // N = int(fs·seconds + 0.5) + 1 slots: the delay is fs·seconds rounded to the nearest sample. New slots
    // are zero, kept slots keep their contents; the indices restart.
    void size(float fs, float seconds);
    // Empties the ring (no slots, no delay).
    void free();
    // Zeroes every slot and restarts the indices.
    void clear();
    // Runs the stage with gain g over x in place.
    void process(float* x, int n, float g);

    int delaySamples() const { return int(slots.size()) - 1; }

private:
    struct Slot
    {
        float input = 0.0f;
        float output = 0.0f;
    };

    void restartIndices();

    std::vector<Slot> slots;
    uint32_t readIndex = 1;
    uint32_t writeIndex = 0;
};

} // namespace QN::ZRB::TK
