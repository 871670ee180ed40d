#pragma once

#include "dsp/blocks/filters/StateSpaceMatrix.h"

#include <type_traits>

namespace QN::ZRB::TK
{

// Life cycle shared by the state-space records: each block is a separately allocated, zero-filled array
// owned by the record. Derived lists its blocks in forEachBlock(f), calling f(pointer, element count),
// and calls release() from its destructor.
template <typename Derived> class StateSpaceBlocks
{
public:
    StateSpaceBlocks() = default;
    StateSpaceBlocks(const StateSpaceBlocks&) = delete;
    StateSpaceBlocks& operator=(const StateSpaceBlocks&) = delete;

    // Frees every block, nulls its pointer and clears the ready flag; may be called again.
    void release()
    {
        derived().forEachBlock([](auto*& block, int) { freeBlock(block); });
        ready = false;
    }

    bool isReady() const { return ready; }

protected:
    ~StateSpaceBlocks() = default;

    // Every block zero-filled (a held block is freed first), ready flag set.
    void allocateBlocks()
    {
        release();
        derived().forEachBlock([](auto*& block, int size)
                               { block = allocateBlock<std::remove_reference_t<decltype(*block)>>(size); });
        ready = true;
    }

private:
    Derived& derived() { return static_cast<Derived&>(*this); }

    bool ready = false;
};

} // namespace QN::ZRB::TK
