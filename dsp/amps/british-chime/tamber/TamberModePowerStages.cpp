/*
 * Keeps two power stages ready side by side and lets a mode pick one. Setup calls go to both, so
 * select needs no new design.
 */
#include "dsp/amps/british-chime/tamber/TamberModePowerStages.h"

namespace QN::ZRB::FX::VN3
{

void TamberModePowerStages::prepare()
{
    low.prepare();
    high.prepare();
}

void TamberModePowerStages::release()
{
    low.release();
    high.release();
}

void TamberModePowerStages::setMaxBlockSize(int n)
{
    low.setMaxBlockSize(n);
    high.setMaxBlockSize(n);
}

void TamberModePowerStages::setSampleRate(float fs)
{
    low.setSampleRate(fs);
    high.setSampleRate(fs);
}

void TamberModePowerStages::setOversampling(bool on)
{
    low.setOversampling(on);
    high.setOversampling(on);
}

void TamberModePowerStages::setFullCircuitModel(bool on)
{
    low.setFullCircuitModel(on);
    high.setFullCircuitModel(on);
}

void TamberModePowerStages::select(int mode)
{
    selected = mode;
    // The reset follows the assignment so that it reaches the newly chosen stage, which then
    // starts without old state.
    now().reset();
}

} // namespace QN::ZRB::FX::VN3
