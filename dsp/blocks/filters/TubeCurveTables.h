#pragma once

#include "dsp/blocks/filters/TransferCurveTable.h"

namespace QN::ZRB::TK
{

// The power-law and arctangent tables with which the owners evaluate a pentode plate-current equation,
// with the reciprocals of the tube constants they need. The owners combine the two lookups themselves.
struct TubeCurveTables
{
    bool built = false;
    float invKp = 0.0f;
    float mu = 0.0f;
    float Ex = 0.0f;
    float kg1Term = 0.0f; // 2/(π·Kg1)
    float invKvb = 0.0f;
    TransferCurveTable powerTable;  // x^Ex over [0, 500/Kp + 150 + mu]
    TransferCurveTable arctanTable; // atan(x) over [0, 500/Kvb]

    static constexpr int tableSize = 2000;

    void build(float Kp, float mu, float Ex, float Kg1, float Kvb);
    void release();
};

} // namespace QN::ZRB::TK
