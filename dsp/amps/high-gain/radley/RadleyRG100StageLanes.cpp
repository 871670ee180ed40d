#include "dsp/amps/high-gain/radley/RadleyRG100StageLanes.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{

RadleyRG100StageLanes::RadleyRG100StageLanes(FetStage& first, FetStage& second, FetDiodeStage& third)
    : stage1(first), stage2(second), stage3(third), reverse{0, 0, -1, 0}, chord{-1, -1, 0, 0}
{
    const std::array<FetStage*, 2> pair{&stage1, &stage2};
    for (size_t k = 0; k < 2; ++k)
    {
        weights[0][0][k] = pair[k]->portWeights()[0];
        weights[1][0][k] = pair[k]->portWeights()[1];
    }
    for (size_t row = 0; row < 3; ++row)
        for (size_t col = 0; col < 2; ++col)
            weights[row][col][2] = stage3.portWeights()[row][col];
    const std::array<StageGuess*, 3> guesses{&stage1.guess(), &stage2.guess(), &stage3.guess()};
    for (size_t k = 0; k < 3; ++k)
    {
        for (size_t j = 0; j < 3; ++j)
        {
            lastPorts[j][k] = guesses[k]->lastPorts[j];
            slopes.a[j][k] = guesses[k]->slopes[0][j];
            slopes.b[j][k] = guesses[k]->slopes[1][j];
        }
        inverse[k] = guesses[k]->inverse;
    }
}

void RadleyRG100StageLanes::end()
{
    const std::array<StageGuess*, 3> guesses{&stage1.guess(), &stage2.guess(), &stage3.guess()};
    for (size_t k = 0; k < 3; ++k)
    {
        for (size_t j = 0; j < 3; ++j)
        {
            guesses[k]->lastPorts[j] = lastPorts[j][k];
            guesses[k]->slopes[0][j] = slopes.a[j][k];
            guesses[k]->slopes[1][j] = slopes.b[j][k];
        }
        guesses[k]->inverse = inverse[k];
    }
}

void RadleyRG100StageLanes::settleApart(Turn& turn, Lanes4 small, Active active)
{
    for (int k = 0; k < 3; ++k)
    {
        if (!active[size_t(k)]) continue;
        if (!small[k])
        {
            StageGuess found;
            const double p0 = turn.p[0][k], p1 = turn.p[1][k], p2 = turn.p[2][k];
            if (k < 2)
            {
                FetStage& stage = k == 0 ? stage1 : stage2;
                turn.a[k] = float(stage.refine({p0, p1}, double(turn.a[k]), double(turn.lastA[k]), found));
                inverse[k] = found.inverse;
            }
            else
            {
                const std::array<double, 2> exact = stage3.refine({p0, p1, p2}, double(turn.a[k]), double(turn.b[k]),
                                                                  double(turn.lastA[k]), double(turn.lastB[k]), found);
                turn.a[k] = float(exact[0]);
                turn.b[k] = float(exact[1]);
            }
            for (size_t j = 0; j < 3; ++j)
            {
                slopes.a[j][k] = found.slopes[0][j];
                slopes.b[j][k] = found.slopes[1][j];
            }
        }
        // A step that went non-finite (an input beyond every bound) leaves the stage where it was.
        if (!std::isfinite(turn.a[k] + turn.b[k] + turn.p[0][k] + turn.p[1][k] + turn.p[2][k]))
            for (size_t j = 0; j < 3; ++j)
            {
                slopes.a[j][k] = 0.0f;
                slopes.b[j][k] = 0.0f;
            }
    }
}

} // namespace QN::ZRB::FX::VN3
