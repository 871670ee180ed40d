#include "dsp/amps/british-crunch/sj50/SJ50Circuits.h"

#include "dsp/amps/british-crunch/CircuitDcPoint.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
// The stated operating points of the stages whose circuits are given: the second and third by channel
// (clean, lead), the fourth.
const std::array<SJ50Rest<4>, 2> sj50SecondRest{{
    {{-2.76836886748e-11, 271.927120182, 271.934183631, -183.650598444},
     {183.643534996, 280.0},
     {3.917003255e-08, 8.07287981791e-05}},
    {{7.95508103835e-12, 272.001281528, 272.04041243, -183.682737614},
     {183.643606712, 280.0},
     {3.917003255e-08, 7.99871847166e-05}},
}};
const std::array<SJ50Rest<4>, 2> sj50ThirdRest{{
    {{-1.15258292872, 150.685408827, 150.706958804, -255.624422309},
     {255.611492323, 290.0},
     {3.91817769696e-08, 0.000633248141696}},
    {{-1.15258277954, 150.68542686, 150.706976837, -255.694133975},
     {255.681203988, 290.0},
     {3.91817769623e-08, 0.00063324805973}},
}};
const SJ50Rest<3> sj50FourthRest{{159.7460908, 159.7500081, -141.6482181},
                                 {141.6443009, 290.0},
                                 {3.917240948e-08, 0.0005920632235}};

// The currents of a stage at DC from a conducting start, by the stage's own solver.
template <int N> std::array<double, 2> restAt(TriodeCircuitStage<N>& stage, const std::array<double, 2>& u)
{
    stage.circuit.i[0] = 0.0;
    stage.circuit.i[1] = 1e-3;
    settleCircuitAtDc(stage.circuit, u,
                      [&stage](const std::array<double, 2>& v, const std::array<double, 4>& k, std::array<double, 2>& c)
                      {
                          for (int round = 0; round < 10; ++round)
                              stage.solver.solve(v, k, c, stage.gridOffset);
                      });
    return {stage.circuit.i[0], stage.circuit.i[1]};
}

std::vector<double> block(const double* b, int n)
{
    return std::vector<double>(b, b + n);
}

// The triode law is read from tables of 2001 points: a current found through them is within 0.1 % of
// the law's, and a node voltage within 0.1 % of the drop that current makes across its 100 kOhm load
// (about 0.1 V) of the law's operating point.
constexpr double currentShare = 1e-3, voltageBound = 0.1;
} // namespace

// The fixed stages' stated operating points solve their circuits at their stated inputs: fed their rest
// input, each stays at rest.
TEST(SJ50Circuits, TheFixedStagesRestAtTheirStatedOperatingPoints)
{
    struct Case
    {
        std::string name;
        std::vector<double> x, u, i;
    };
    const auto caseOf = [](std::string name, const auto& r)
    { return Case{name, {r.x.begin(), r.x.end()}, {r.u.begin(), r.u.end()}, {r.i.begin(), r.i.end()}}; };
    for (int lead = 0; lead < 2; ++lead)
    {
        for (const Case& c : {caseOf("second", sj50SecondRest[size_t(lead)]), caseOf("third", sj50ThirdRest[size_t(lead)])})
        {
            SJ50GainStage stage;
            stage.allocate();
            if (c.name == "second")
                writeSJ50SecondStage(stage.circuit, lead == 1);
            else
                writeSJ50ThirdStage(stage.circuit);
            const auto i = restAt(stage, {c.u[0], c.u[1]});
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(stage.circuit.x[k], c.x[size_t(k)], voltageBound) << c.name << lead << " state " << k;
            EXPECT_NEAR(i[1], c.i[1], currentShare * c.i[1]) << c.name << lead;
            EXPECT_NEAR(i[0], c.i[0], currentShare * c.i[0]) << c.name << lead;
        }
    }
    SJ50FourthStage fourth;
    fourth.allocate();
    writeSJ50FourthStage(fourth.circuit);
    const auto i = restAt(fourth, sj50FourthRest.u);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(fourth.circuit.x[k], sj50FourthRest.x[size_t(k)], voltageBound) << "fourth state " << k;
    EXPECT_NEAR(i[1], sj50FourthRest.i[1], currentShare * sj50FourthRest.i[1]);
}

// Each stage's rest input is 0.94 times the rest output of the stage before: a reset chain starts at its
// operating point.
TEST(SJ50Circuits, EachStageRestsOnThePreviousStagesRestOutput)
{
    SJ50GainStage second, third;
    SJ50FourthStage fourth;
    for (auto* s : {&second, &third})
        s->allocate();
    fourth.allocate();
    writeSJ50ThirdStage(third.circuit);
    writeSJ50FourthStage(fourth.circuit);
    const auto output = [](const auto& circuit, const auto& rest)
    {
        double y = 0.0;
        for (size_t r = 0; r < rest.x.size(); ++r)
            y += circuit.Co[r] * rest.x[r];
        for (int k = 0; k < 2; ++k)
            y += circuit.Do[k] * rest.u[size_t(k)] + circuit.Fo[k] * rest.i[size_t(k)];
        return y;
    };
    for (int lead = 0; lead < 2; ++lead)
    {
        writeSJ50SecondStage(second.circuit, lead == 1);
        EXPECT_NEAR(0.94 * output(second.circuit, sj50SecondRest[size_t(lead)]), sj50ThirdRest[size_t(lead)].u[0], 1e-3);
    }
    EXPECT_NEAR(0.94 * output(third.circuit, sj50ThirdRest[0]), sj50FourthRest.u[0], 1e-3);
}

// The input stages as this implementation draws them hold the stated operating point at the valve: the
// plate at 195.37 V through its 100 kOhm, the cathode at 1.54 V on its 1.82 kOhm, the stated currents;
// the stated lead stage's plate is loaded by 470 kOhm and 1.47 MOhm beside its 100 kOhm.
TEST(SJ50Circuits, TheInputStagesRestAtTheStatedValvePoint)
{
    constexpr double plate = 195.3655449, cathode = -1.540347084, plateCurrent = 0.0008463445513;
    SJ50LeadInput lead;
    lead.allocate();
    lead.gridOffset = 0.0;
    writeSJ50LeadInput(lead.circuit, std::pow(0.4, 4.23));
    const auto i = restAt(lead, {0.0, sj50InputSupply});
    EXPECT_NEAR(i[1], plateCurrent, currentShare * plateCurrent);
    for (const int k : {6, 8})
        EXPECT_NEAR(lead.circuit.x[k], cathode, 1e-3) << k;
    for (const int k : {7, 9})
        EXPECT_NEAR(lead.circuit.x[k], plate, voltageBound) << k;
    for (int p = 0; p < 2; ++p)
    {
        for (int c = 0; c < 2; ++c)
            EXPECT_NEAR(lead.circuit.f(p, c), -78076.6188269861, 1e-6) << p << c;
        EXPECT_NEAR(lead.circuit.e(p, 1), 0.780766188269861, 1e-12);
        EXPECT_EQ(lead.circuit.e(p, 0), 0.0);
    }
    EXPECT_NEAR(lead.circuit.Do[1], 0.780766188269861, 1e-12);
    EXPECT_NEAR(lead.circuit.Fo[0], -78076.6188269861, 1e-6);

    SJ50CleanInput clean;
    clean.allocate();
    clean.gridOffset = 0.0;
    for (const bool crunch : {false, true})
    {
        writeSJ50CleanInput(clean.circuit, {0.02, 0.02, !crunch, crunch});
        const auto c = restAt(clean, {0.0, sj50InputSupply});
        EXPECT_NEAR(c[1], 0.0008463454406, currentShare * plateCurrent) << crunch;
        EXPECT_NEAR(clean.circuit.x[3], -1.540348702, 1e-3) << crunch;
        for (const int k : {4, 5})
            EXPECT_NEAR(clean.circuit.x[k], 195.3654559, voltageBound) << crunch << k;
    }
}

// The lead Pre Gain moves only the lead stage's state matrix; in the clean stage both Pre Gains, Bright
// and Crunch reach the circuit.
TEST(SJ50Circuits, ThePreGainPotsReachTheCircuitsTheyBelongTo)
{
    SJ50LeadInput low, high;
    low.allocate();
    high.allocate();
    writeSJ50LeadInput(low.circuit, std::pow(0.001, 4.23));
    writeSJ50LeadInput(high.circuit, std::pow(0.99, 4.23));
    EXPECT_NE(block(low.circuit.A, 100), block(high.circuit.A, 100));
    EXPECT_EQ(block(low.circuit.B, 20), block(high.circuit.B, 20));
    EXPECT_EQ(block(low.circuit.C, 20), block(high.circuit.C, 20));
    EXPECT_EQ(block(low.circuit.D, 20), block(high.circuit.D, 20));
    EXPECT_EQ(block(low.circuit.F, 4), block(high.circuit.F, 4));
    EXPECT_EQ(block(low.circuit.Co, 10), block(high.circuit.Co, 10));

    const SJ50CleanControls base{0.02, 0.02, false, false};
    const auto systemOf = [](const SJ50CleanControls& k)
    {
        SJ50CleanInput s;
        s.allocate();
        writeSJ50CleanInput(s.circuit, k);
        auto all = block(s.circuit.A, 169);
        const auto f = block(s.circuit.F, 4);
        all.insert(all.end(), f.begin(), f.end());
        return all;
    };
    const auto reference = systemOf(base);
    for (const SJ50CleanControls& k : {SJ50CleanControls{0.5, 0.02, false, false}, SJ50CleanControls{0.02, 0.5, false, false},
                                       SJ50CleanControls{0.02, 0.02, true, false}, SJ50CleanControls{0.02, 0.02, false, true}})
        EXPECT_NE(systemOf(k), reference) << k.cleanTaper << k.leadTaper << k.bright << k.crunch;
}

// The tone stage rests with the stated valve point: its grid 23.5 mV below ground through its leak,
// 211.2 V on the plate, the stated plate current; its input coupling and plate-to-grid states as stated.
TEST(SJ50Circuits, TheToneStageRestsAtTheStatedValvePoint)
{
    SJ50ToneStage stage;
    stage.allocate();
    writeSJ50ToneStage(stage.circuit, 0.5, 0.5, std::pow(0.5, 4.23));
    const auto i = restAt(stage, {150.161325, sj50StageSupply});
    EXPECT_NEAR(i[1], 0.0007882142039, currentShare * 0.0007882142039);
    EXPECT_NEAR(stage.circuit.x[0], 150.1848458, 1e-3);
    EXPECT_NEAR(stage.circuit.x[6], 211.2021004, voltageBound);
}
