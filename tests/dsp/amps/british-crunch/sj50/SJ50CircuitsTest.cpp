#include "dsp/amps/british-crunch/sj50/SJ50Circuits.h"

#include "dsp/amps/british-crunch/CircuitDcPoint.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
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
template <typename Stage> std::array<double, 2> restAt(Stage& stage, const std::array<double, 2>& u)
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

// The rms difference of y from the reference against the reference's swing about its mean, in dB.
double differenceDb(const std::vector<float>& y, const std::vector<float>& reference)
{
    double mean = 0.0;
    for (const float v : reference)
        mean += double(v) / double(reference.size());
    double swing = 0.0, difference = 0.0;
    for (size_t t = 0; t < y.size(); ++t)
    {
        swing += (double(reference[t]) - mean) * (double(reference[t]) - mean);
        difference += (double(y[t]) - double(reference[t])) * (double(y[t]) - double(reference[t]));
    }
    return 10.0 * std::log10(difference / swing);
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

// One table of the tone stage's currents, solved at the middle of the tone controls, serves every tone
// setting: at the controls' ends and the middle, from a quiet signal to one that drives the valve from
// cut-off into grid current, the stage reading it plays what the stage solving every sample plays within
// the sound bound (-60 dB of difference against the output's swing).
TEST(SJ50Circuits, TheToneStageReadsOneTableForEveryToneSetting)
{
    constexpr double rate = 96000.0, restInput = 150.161325;
    const auto atRest = [](SJ50ToneStage& stage, double t, double m, double b)
    {
        stage.allocate();
        writeSJ50ToneStage(stage.circuit, 0.5, 0.5, 0.5);
        restAt(stage, {restInput, sj50StageSupply});
        writeSJ50ToneStage(stage.circuit, t, m, b);
        stage.discretize(rate);
    };
    SJ50ToneStage middle;
    atRest(middle, 0.5, 0.5, 0.5);
    const auto& c = middle.circuit;
    std::array<double, 7> x;
    std::copy_n(c.x, 7, x.begin());
    TriodePortTable table;
    table.allocate(sj50ToneStagePorts);
    middle.tabulate(table, x, {c.uPrev[0], c.uPrev[1]}, {c.i[0], c.i[1]});
    for (const std::array<double, 3> tone : {std::array{0.001, 0.001, 0.001}, std::array{0.999, 0.999, 0.999},
                                             std::array{0.999, 0.001, 0.999}, std::array{0.5, 0.5, 0.5}})
        for (const double amplitude : {0.3, 3.0, 30.0, 120.0})
        {
            SJ50ToneStage solved, read;
            atRest(solved, tone[0], tone[1], tone[2]);
            atRest(read, tone[0], tone[1], tone[2]);
            read.ports = &table;
            std::vector<float> in(9600);
            for (size_t t = 0; t < in.size(); ++t)
                in[t] = float(restInput +
                              amplitude * std::sin(2.0 * std::numbers::pi * 196.0 * double(t) / rate));
            std::vector<float> reference(in.size()), y(in.size());
            for (size_t at = 0; at < in.size(); at += 64)
            {
                solved.process(in.data() + at, reference.data() + at, 64, sj50StageSupply);
                read.process(in.data() + at, y.data() + at, 64, sj50StageSupply);
            }
            EXPECT_LT(differenceDb(y, reference), -60.0)
                << tone[0] << " " << tone[1] << " " << tone[2] << " at " << amplitude << " V";
        }
}

namespace
{
// The rms difference of a stage stepping in modes from the same circuit stepped as it is written, both
// with the modal stage's current solve, over a 196 Hz sine of `amplitude` volts about the rest input u,
// against the plain step's swing, in dB. The modal stage departs from the rest its circuit has at the
// middle of its controls (writeMiddle), as the kernel's stages do: no control carries DC, so that rest
// serves every setting.
template <typename Modal, typename Write, typename WriteMiddle>
double modalDifference(Write write, WriteMiddle writeMiddle, const std::array<double, 2>& u, double rate,
                       double amplitude)
{
    Modal middle;
    middle.allocate();
    writeMiddle(middle.circuit);
    const std::array<double, 2> originCurrents = restAt(middle, u);
    Modal modal, plain;
    const auto prepare = [&](auto& stage)
    {
        stage.allocate();
        write(stage.circuit);
        restAt(stage, u);
        stage.discretize(rate);
    };
    prepare(modal);
    prepare(plain);
    modal.departFrom(u, originCurrents);
    std::vector<float> in(size_t(rate / 10.0) / 64 * 64), y(in.size()), reference(in.size());
    for (size_t t = 0; t < in.size(); ++t)
        in[t] = float(u[0] + amplitude * std::sin(2.0 * std::numbers::pi * 196.0 * double(t) / rate));
    for (size_t at = 0; at < in.size(); at += 64)
        modal.process(in.data() + at, y.data() + at, 64, u[1]);
    std::array<double, 4> k;
    std::copy_n(plain.circuit.K, 4, k.begin());
    const typename Modal::Currents currents(plain, k);
    auto step = plain.circuit.template stepper<0b10>({0.0, u[1]});
    for (size_t t = 0; t < in.size(); ++t)
    {
        const std::array<double, 2> input{double(in[t]), u[1]};
        std::array<double, Modal::Circuit::order> next;
        std::array<double, 2> p;
        step.predict(input, next, p);
        currents.solve(p, step.i);
        reference[t] = float(step.complete(next, input));
    }
    return differenceDb(y, reference);
}
} // namespace

// The input and gain stages step their linear parts in modes, as departures from their rests: at every
// control's ends and middle, at the lowest and highest stage rates, from a quiet signal to one past
// cut-off, each plays what its circuit stepped as written plays within the sound bound (-60 dB).
TEST(SJ50Circuits, TheStagesSteppingInModesPlayAsTheirCircuits)
{
    const std::array<double, 2> inputRest{0.0, sj50InputSupply};
    for (const double rate : {88200.0, 192000.0})
        for (const double amplitude : {0.05, 3.0})
        {
            for (const double gain : {0.001, 0.4, 0.99})
                EXPECT_LT((modalDifference<SJ50LeadInput>(
                              [gain](auto& c) { writeSJ50LeadInput(c, std::pow(gain, 4.23)); },
                              [](auto& c) { writeSJ50LeadInput(c, 0.5); }, inputRest, rate, amplitude)),
                          -60.0)
                    << "lead " << gain << " at " << rate << ", " << amplitude << " V";
            const double low = std::pow(0.001, 4.23), high = std::pow(0.99, 4.23);
            for (const SJ50CleanControls& k :
                 {SJ50CleanControls{low, low, false, false}, SJ50CleanControls{0.05, 0.5, true, false},
                  SJ50CleanControls{high, high, true, true}, SJ50CleanControls{0.5, low, false, true}})
                EXPECT_LT((modalDifference<SJ50CleanInput>(
                              [k](auto& c) { writeSJ50CleanInput(c, k); },
                              [](auto& c) {
                                  writeSJ50CleanInput(c, {0.5, 0.5, false, false});
                              },
                              inputRest, rate, amplitude)),
                          -60.0)
                    << "clean " << k.cleanTaper << " " << k.leadTaper << " " << k.bright << k.crunch << " at "
                    << rate << ", " << amplitude << " V";
            for (const bool lead : {false, true})
            {
                const auto writeSecond = [lead](auto& c) { writeSJ50SecondStage(c, lead); };
                EXPECT_LT((modalDifference<SJ50GainStage>(writeSecond, writeSecond, sj50SecondRest[size_t(lead)].u,
                                                          rate, amplitude)),
                          -60.0)
                    << "second " << lead << " at " << rate << ", " << amplitude << " V";
            }
            EXPECT_LT((modalDifference<SJ50GainStage>(writeSJ50ThirdStage, writeSJ50ThirdStage, sj50ThirdRest[1].u,
                                                      rate, amplitude)),
                      -60.0)
                << "third at " << rate << ", " << amplitude << " V";
            EXPECT_LT((modalDifference<SJ50FourthStage>(
                          writeSJ50FourthStage, writeSJ50FourthStage, sj50FourthRest.u, rate, amplitude)),
                      -60.0)
                << "fourth at " << rate << ", " << amplitude << " V";
        }
}

namespace
{
// The lead input stage's output over a 196 Hz sine of `amplitude` volts, at 88.2 kHz and the middle of
// its Pre Gain.
std::vector<float> leadInputOutput(double amplitude)
{
    constexpr double rate = 88200.0;
    const std::array<double, 2> u{0.0, sj50InputSupply};
    SJ50LeadInput stage;
    stage.allocate();
    writeSJ50LeadInput(stage.circuit, std::pow(0.5, 4.23));
    stage.departFrom(u, restAt(stage, u));
    stage.discretize(rate);
    std::vector<float> y(size_t(rate / 10.0) / 64 * 64);
    for (size_t t = 0; t < y.size(); ++t)
        y[t] = float(amplitude * std::sin(2.0 * std::numbers::pi * 196.0 * double(t) / rate));
    for (size_t at = 0; at < y.size(); at += 64)
        stage.process(y.data() + at, y.data() + at, 64, u[1]);
    return y;
}
} // namespace

// A quiet signal plays at the stage's small-signal gain: a 2 mV tone (a few millivolts at the plate)
// plays as one ten times louder, scaled, within 1 % (-40 dB). A solve that stopped within a millivolt at
// the plate held the currents over many samples and played the tone as a staircase (-28 dB).
TEST(SJ50Circuits, TheInputStagePlaysAQuietSignalAsALouderOne)
{
    constexpr double quiet = 0.002;
    const std::vector<float> still = leadInputOutput(0.0), loud = leadInputOutput(10.0 * quiet);
    std::vector<float> y = leadInputOutput(quiet), scaled(y.size());
    for (size_t t = 0; t < y.size(); ++t)
    {
        y[t] -= still[t];
        scaled[t] = 0.1f * (loud[t] - still[t]);
    }
    EXPECT_LT(differenceDb(y, scaled), -40.0);
}
