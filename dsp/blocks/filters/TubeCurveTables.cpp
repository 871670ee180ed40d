/*
 * Fills both lookup tables and the reciprocals from one set of tube constants, of which Kp, Kg1
 * and Kvb are divisors and must not be zero.
 */
#include "dsp/blocks/filters/TubeCurveTables.h"

#include <cmath>
#include <numbers>

namespace QN::ZRB::TK
{

void TubeCurveTables::build(float Kp, float muValue, float ExValue, float Kg1, float Kvb)
{
    invKp = 1.0f / Kp;
    mu = muValue;
    Ex = ExValue;
    kg1Term = 2.0f / (std::numbers::pi_v<float> * Kg1);
    invKvb = 1.0f / Kvb;
    const float xP = 500.0f * invKp + 150.0f + mu;
    powerTable.allocate(tableSize, 0.0f, xP);
    // Ex·xP^(Ex-1) is the derivative of x^Ex at the table's upper end.
    powerTable.fillPower(Ex, 0.0f, Ex * std::pow(xP, Ex - 1.0f));
    arctanTable.allocate(tableSize, 0.0f, 500.0f * invKvb);
    arctanTable.fillArctangent(1.0f, 0.0f);
    built = true;
}

void TubeCurveTables::release()
{
    powerTable.release();
    arctanTable.release();
    built = false;
}

} // namespace QN::ZRB::TK
