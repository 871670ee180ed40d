/*
 * Loads a shared impulse response for the current rate and hands its taps to a partitioned
 * convolver. Each rate change swaps the table handle and plans the convolver again for the new tap
 * count, and the destructor gives the handle back.
 */
#include "dsp/engine/cab/StonemanCabConvolver.h"

#include <algorithm>
#include <cstdio>

namespace QN::ZRB::TK
{

StonemanCabConvolver::~StonemanCabConvolver()
{
    SharedTables::releaseDiskRawIR(ir);
}

void StonemanCabConvolver::init()
{
    convolver.plan(0, 0);
    ready = true;
}

void StonemanCabConvolver::release()
{
    convolver.release();
    SharedTables::releaseDiskRawIR(ir);
    ready = false;
}

void StonemanCabConvolver::setSampleRate(int length, float rate)
{
    fs = rate;
    irLength = length;
    SharedTables::releaseDiskRawIR(ir);
    SharedTables::acquireDiskRawIR(SharedTables::DiskRawIRRequest(resourceName, irLength, 0, fs, 0.0f), ir);
    static constexpr float unitImpulse = 1.0f;
    // A single tap of 1 stands in until a usable table is found, so a missing resource leaves the
    // signal unchanged instead of silent.
    const float* taps = &unitImpulse;
    int count = 1;
    if (const SharedTables::DiskRawIR* product = ir->product; product != nullptr && product->length > 0)
    {
        taps = product->samples.data();
        count =
            static_cast<int>(std::min<std::size_t>(std::size_t(product->length), product->samples.size()));
    }
    else
        std::fprintf(stderr, "StonemanCabConvolver: \"%s\" missing; the signal passes unchanged\n",
                     resourceName);
    convolver.release();
    convolver.plan(count, 0);
    // A block size given before the first rate was stored and is applied here to the new plan;
    // zero means none was given yet.
    if (maxBlockSize > 0) convolver.setMaxBlockSize(maxBlockSize);
    convolver.setImpulse(taps, count);
}

void StonemanCabConvolver::setMaxBlockSize(int n)
{
    maxBlockSize = n;
    convolver.setMaxBlockSize(n);
}

} // namespace QN::ZRB::TK
