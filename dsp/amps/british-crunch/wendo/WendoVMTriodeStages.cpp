/*
 * Turns the switched resistors and capacitors of four valve stages into the matrices of their
 * continuous-time state equations, and holds the operating points the stages start from. Each
 * writer clears its circuit first and then fills the state blocks a to c, the port blocks d to f
 * and the output row; clearing later would wipe them. Stage D takes its components from a lookup
 * by channel and mode, the others take plain numbers. The rest tables follow the signal path:
 * stage C's resting output is stage B's resting input, and stage A or B feeds two of stage D's
 * three rests.
 */
#include "dsp/amps/british-crunch/wendo/WendoVMTriodeStages.h"

#include <initializer_list>

namespace QN::ZRB::FX::VN3
{
namespace
{
using Rows = std::initializer_list<std::initializer_list<double>>;

// Writes rows of a block through its accessor (row, column).
template <typename Circuit> void writeRows(Circuit& c, double& (Circuit::*entry)(int, int), Rows rows)
{
    // The list's shape decides which entries are written and nothing checks it against the block,
    // so every list must have the block's rows and columns. An entry left out keeps what
    // clearSystem gave it.
    int r = 0;
    for (const auto& row : rows)
    {
        int col = 0;
        for (double v : row)
            (c.*entry)(r, col++) = v;
        ++r;
    }
}

// The output row: states, inputs, currents.
template <typename Circuit>
void writeOutput(Circuit& c, std::initializer_list<double> ox, std::initializer_list<double> ou,
                 std::initializer_list<double> oi)
{
    // The lengths come from the lists, not from the circuit: a list longer than the state, input
    // or current count would write past the array.
    std::copy(ox.begin(), ox.end(), c.Co);
    std::copy(ou.begin(), ou.end(), c.Do);
    std::copy(oi.begin(), oi.end(), c.Fo);
}

// One triode's ports in a stage whose grid is the first state and plate the third, optionally through
// a further state (stage C's cathode capacitor) and the plate-cathode rows' resistive terms.
template <typename Circuit> void writeSingleTriodePorts(Circuit& c, int n, bool cathodeState, double fi)
{
    // Eight entries suffice because stage C, the longest user, has eight states; a larger n would
    // read past the arrays.
    std::array<double, 8> grid{}, plate{};
    grid[0] = -1.0;
    grid[2] = -1.0;
    plate[2] = -1.0;
    // With a cathode capacitor its voltage is a state, so it is subtracted from both ports here
    // and the caller passes fi = 0.
    if (cathodeState) grid[4] = plate[4] = -1.0;
    for (int col = 0; col < n; ++col)
    {
        c.d(0, col) = grid[size_t(col)];
        c.d(1, col) = plate[size_t(col)];
    }
    // The second input is the supply and lifts both ports. Before the current term the grid port
    // is u1 - x0 - x2 and the plate port u1 - x2: at stage A's rest 300 - 272.3603 - 27.6397 is
    // about 0 V, and 300 - 27.6397 is 272.36 V.
    writeRows(c, &Circuit::e, {{0, 1}, {0, 1}});
    // Grid and plate current share the cathode path, hence one factor throughout. With fi =
    // -10000, stage A's resting 0.285 mA lowers both ports by 2.85 V, and that gives the grid its
    // negative bias.
    writeRows(c, &Circuit::f, {{fi, fi}, {fi, fi}});
}
} // namespace

void writeWendoStageA(WendoStageA::Circuit& c, double ra)
{
    c.clearSystem();
    // The loading factor of ra: 1 at ra = 0, growing with ra. It divides the second state's rate,
    // so that state settles more slowly as ra rises.
    const double b = 1 + ra * 1.8281535648994516e-6;
    writeRows(c, &WendoStageA::Circuit::a,
              {{-500500000, 0, -500500000, 0},
               {0, -83.09788931361143 / b, 83.09788931361143 / b, 0},
               {-1001000, 1828.1535648994516 / b, -(1 + ra * 1.8248647273787924e-6) * 1016208.747273362 / b,
                3633.141338059371},
               {0, 0, 3.9066035893111515, -4.621226197111972}});
    writeRows(c, &WendoStageA::Circuit::b,
              {{-500000000, 500500000},
               {0, -83.09788931361143 / b},
               {-1000000, (1 + ra * 1.8248328753967551e-6) * 1006461.2949029588 / b},
               {0, -4.621226197111972}});
    writeRows(c, &WendoStageA::Circuit::c, {{5e11, 0}, {0, 0}, {1e9, 1e9}, {0, 0}});
    writeSingleTriodePorts(c, 4, false, -10000);
    // The output is u1 - x2, the plate voltage with its DC still on it: 300 - 27.64 = 272.36 V at
    // rest. The following stage has to block that DC in a state of its own.
    writeOutput(c, {0, 0, -1, 0}, {0, 1}, {0, 0});
}

void writeWendoStageB(WendoStageB::Circuit& c, double r1, double r2, double r3)
{
    c.clearSystem();
    const double f = 1 + r2 * 1.8281535648994516e-6;
    const double l = 1 + r2 * 1.784839917233972e-6;
    const double h = r2 * r3;
    const double m = 1 + r3 * 7.886178861788618e-5;
    // This is f times m multiplied out (1.8281535648994516e-6 times 7.886178861788618e-5 gives the
    // factor of h), so a change to a constant in f or m must be made here too. With r2 and r3 at
    // zero, f, l, m and o are all 1.
    const double o = r3 * 7.886178861788618e-5 + f + h * 1.4417145999613561e-10;
    // r1 is a divisor in the last row and must not be zero. At r1 = 150 kOhm the bracket is 2 and
    // the last entry about -28369; for very large r1 it tends to -14184.
    writeRows(c, &WendoStageB::Circuit::a,
              {{-4333333.333333333, 0, -4333333.333333333, 0, -3333333.3333333335, -3333333.3333333335},
               {0, -83.09788931361143 / f, 83.09788931361143 / f, 0, 0, 0},
               {-8666.666666666666, 1828.1535648994516 / f,
                -(l + r3 * 2.12625299319285e-5 + h * 3.545537816737173e-11) * 77161.48689823279 / o,
                66666.66666666667 / m, -6666.666666666667, -6666.666666666667},
               {0, 0, 71.68458781362007 / m, -84.79762216977008 / m, 0, 0},
               {-303.030303030303, 0, -303.030303030303, 0, -303.030303030303, -303.030303030303},
               {-14184.397163120568, 0, -14184.397163120568, 0, -14184.397163120568,
                -(1 + r1 * 6.666666666666667e-6) * 2127659574.468085 / r1}});
    writeRows(c, &WendoStageB::Circuit::b,
              {{-3333333.3333333335, 4333333.333333333},
               {0, -83.09788931361143 / f},
               {-6666.666666666667,
                (l + h * 1.619312997792675e-11 + r3 * 1.0726080172302094e-5) * 77161.48689823279 / o},
               {0, -84.79762216977008 / m},
               {-303.030303030303, 303.030303030303},
               {-14184.397163120568, 14184.397163120568}});
    writeRows(c, &WendoStageB::Circuit::c, {{5e11, 0}, {0, 0}, {1e9, 1e9}, {0, 0}, {0, 0}, {0, 0}});
    writeSingleTriodePorts(c, 6, false, -10000);
    writeOutput(c, {0, 0, -1, 0, 0, 0}, {0, 1}, {0, 0});
}

void writeWendoStageC(WendoStageC::Circuit& c, double rg1, double rg2, double rc, double ca, double cb)
{
    c.clearSystem();
    const double P = rg1 * rg2, S = rg1 + rg2;
    const double q = S + 1.7046091625060582e-5 * P;
    // r divides most rows below, so rg1 and rg2 must not both be zero; one of them may be. q
    // differs from r only in the late digits of its constant, and the two are not interchangeable.
    const double r = S + 1.704630788485607e-5 * P;
    const double w = rg1 * (1 + 2.1276595744680853e-6 * rg2);
    const double y = -rg2 * (1 + 1.4918648310387984e-5 * rg1);
    const double z = -(1 + 3.1741804915719117e-11 * P + 1.4918648310387984e-5 * rg1 + 2.1276595744680853e-6 * rg2);
    const double k = 1 + 1.5384615384615385e-6 * rc;
    // W is r times k multiplied out and has to stay in step with both. At rc = 0, k is 1 and W
    // equals r; at rc = 650 kOhm, k is 2 and the second state's rate halves.
    const double W = r + 1.5384615384615385e-6 * rc * S + 2.6225089053624725e-11 * rc * P;
    // The last two rows are scaled by 1/ca and 1/cb, so neither capacitor may be zero.
    const double ea = ca * r, eb = cb * r;
    // The last two rows differ in their divisor and in the final entry. That entry exceeds z / eb
    // in size by 2.1276595744680853e-6 / cb whatever rg1 and rg2 are, since the extra terms add up
    // to that constant times r: a fixed 470 kOhm discharge path across cb alone.
    writeRows(c, &WendoStageC::Circuit::a,
              {{-500007352941.17645 * q / r, 0, -500007352941.17645 * q / r, -5e11, 0, -15.644555694618273 * P / r,
                -7352941.176470588 * w / r, -7352941.176470588 * w / r},
               {0, -69.93006993006993 / k, 69.93006993006993 / k, 0, 0, 0, 0, 0},
               {-2127690863.5794744 * q / r, 3273.3224222585923 / k,
                -(S + 1.5384591716597482e-6 * rc * S + 1.7046091627555823e-5 * P + 2.6224716004853863e-11 * rc * P) *
                    2127715413.4976413 / W,
                -2127659574.468085, 0, -0.06657257742390754 * P / r, -31289.111389236547 * w / r,
                -31289.111389236547 * w / r},
               {-1e10, 0, -1e10, -1e10, 0, 0, 0, 0},
               {0, 0, 0, 0, -544.6623093681917, 0, 0, 0},
               {-0.06657257742390754 * P / r, 0, -0.06657257742390754 * P / r, 0, 0,
                -(S + 1.4918648310387984e-5 * P) * 4526.935264825713 / r, 4526.935264825713 * y / r,
                4526.935264825713 * y / r},
               {-1.4705882352941177e-5 * w / ea, 0, -1.4705882352941177e-5 * w / ea, 0, 0,
                2.1276595744680853e-6 * y / ea, z / ea, z / ea},
               {-1.4705882352941177e-5 * w / eb, 0, -1.4705882352941177e-5 * w / eb, 0, 0,
                2.1276595744680853e-6 * y / eb, z / eb,
                -(1 + 1.704630788485607e-5 * rg1 + 4.255319148936171e-6 * rg2 + 6.801054509626395e-11 * P) / eb}});
    // The third row's supply entry resembles the negative of a's third diagonal entry, but its
    // constants differ in the late digits and in the leading factor, so the two expressions cannot
    // be shared.
    writeRows(c, &WendoStageC::Circuit::b,
              {{-7352941.176470588 * w / r, 500007352941.17645 * q / r},
               {0, -69.93006993006993 / k},
               {-31289.111389236547 * w / r,
                (S + 1.5384591716360806e-6 * rc * S + 1.7046091625393283e-5 * P + 2.6224716001123437e-11 * rc * P) *
                    2127694136.9018967 / W},
               {0, 1e10},
               {0, 0},
               {4526.935264825713 * y / r, 0.06657257742390754 * P / r},
               {z / ea, 1.4705882352941177e-5 * w / ea},
               {z / eb, 1.4705882352941177e-5 * w / eb}});
    writeRows(c, &WendoStageC::Circuit::c,
              {{5e11, 0},
               {0, 0},
               {2127659574.468085, 2127659574.468085},
               {0, 0},
               {1470588.2352941176, 1470588.2352941176},
               {0, 0},
               {0, 0},
               {0, 0}});
    // The fifth state carries the cathode voltage in place of a resistive term. Its rows balance
    // at 1470588.2 / 544.66 = 2700 times the summed currents: 2700 * 0.729 mA = 1.968 V, as in the
    // rest table.
    writeSingleTriodePorts(c, 8, true, 0);
    writeOutput(c, {0, 0, -1, 0, 0, 0, 0, 0}, {0, 1}, {0, 0});
}

void writeWendoStageD(WendoStageD::Circuit& c, const WendoStageDParts& p)
{
    c.clearSystem();
    const double s1 = p.rc + p.rb, s2 = s1 + 0.5 * p.rb + 0.5 * p.rc, s3 = 1.5 * p.rb, pr = p.rc * p.rb;
    const double u1 = 1 + 2.1276595744680853e-6 * p.rk, u2 = 1 + 2.3404255319148935e-5 * p.rk;
    // The common divisor of the input network. With rb = 427 kOhm and rc = 120 kOhm it is 7.686e10
    // + 2.735e10 = 1.0421e11.
    const double d0 = 1.5 * pr + 50000 * (p.rb + p.rc);
    const double cea = p.ce * u2, caa = p.ca * d0;
    using D = WendoStageD::Circuit;
    // States 0, 1, 2 and 6 belong to the first triode and its input, states 3 to 5 to the
    // follower's cathode side. No entry of a joins the two groups; they meet through the currents
    // and the port rows. ce, rx and ca are divisors and must not be zero.
    writeRows(c, &D::a,
              {{-5e11 * s2 / d0, 0, -5e11 * s1 / d0, 0, 0, 0, -5e11 * s3 / d0},
               {0, -1793.400286944046, 0, 0, 0, 0, 0},
               {-5e11 * s1 / d0, 0, -5e11 * (s1 + 1e-5 * pr) / d0, 0, 0, 0, -5e11 * p.rb / d0},
               {0, 0, 0, -64.47453255963894 * u1 / u2, 0, -64.47453255963894 / u2, 0},
               {0, 0, 0, 0, -1 / (p.ce * p.rx), 1 / (p.ce * p.rx), 0},
               {0, 0, 0, -2.1276595744680852e-5 / cea, 1 / (p.ce * p.rx),
                -(u2 + 2.3404255319148935e-5 * p.rx) / (p.rx * cea), 0},
               {-s3 / caa, 0, -p.rb / caa, 0, 0, 0, -(50000 + s3) / caa}});
    writeRows(c, &D::b,
              {{-5e11 * s3 / d0, 5e11 * s2 / d0},
               {0, 0},
               {-5e11 * p.rb / d0, 5e11 * s1 / d0},
               {0, 0},
               {0, 0},
               {0, 0},
               {-(50000 + s3) / caa, s3 / caa}});
    // The columns are the first triode's grid and plate currents, then the follower's. The
    // follower's grid current also loads the third state, because its grid hangs directly on the
    // first triode's plate.
    writeRows(c, &D::c,
              {{5e11 * p.rc * s3 / d0, -5e11 * 50000 * s1 / d0, 0, 0},
               {1470588.2352941176, 1470588.2352941176, 0, 0},
               {5e11 * pr / d0, 5e11 * pr / d0, 5e11, 0},
               {0, 0, -3030303.0303030303 * u1 / u2, -3030303.0303030303 * u1 / u2},
               {0, 0, 0, 0},
               {0, 0, -1 / cea, -1 / cea},
               {-50000 * p.rb / caa, -50000 * p.rb / caa, 0, 0}});
    writeRows(c, &D::d,
              {{-p.rc * s3 / d0, -1, -pr / d0, 0, 0, 0, 50000 * p.rb / d0},
               {50000 * s1 / d0, -1, -pr / d0, 0, 0, 0, 50000 * p.rb / d0},
               {0, 0, -1, u1 / u2, 0, 1 / u2, 0},
               {0, 0, 0, u1 / u2, 0, 1 / u2, 0}});
    writeRows(c, &D::e,
              {{50000 * p.rb / d0, p.rc * s3 / d0}, {50000 * p.rb / d0, p.rc * s3 / d0}, {0, 1}, {0, 1}});
    writeRows(c, &D::f,
              {{-50000 * pr / d0, -50000 * pr / d0, 0, 0},
               {-50000 * pr / d0, -50000 * pr / d0, 0, 0},
               {0, 0, -p.rk / u2, -p.rk / u2},
               {0, 0, -p.rk / u2, -p.rk / u2}});
    // The follower's DC cancels at the output: its fourth state rests at -47000 times the summed
    // currents, so 2.1277e-5 * 176.894 = 3.7637 mA offsets the 3.7637 mA of current and the output
    // rests near 0 V.
    writeOutput(c, {0, 0, 0, 2.1276595744680852e-5 * p.rk / u2, 0, -1 / u2, 0}, {0, 0}, {0, 0, p.rk / u2, p.rk / u2});
}

WendoStageDParts wendoStageDParts(int channel, int mode)
{
    const bool lowCathode = channel >= 2; // channels 3 and 4: Rd 16.5 kOhm with 5 and 80 kOhm
    // Halving the resistors while doubling ce keeps the products: 160 kOhm * 22 nF and 80 kOhm *
    // 44 nF are both 3.52 ms.
    const double rk = lowCathode ? 21500.0 : 43000.0, rx = lowCathode ? 80000.0 : 160000.0;
    const double ce = lowCathode ? 44e-9 : 22e-9;
    // The values are positional: ca, rb, rc, ce, rk, rx. Here rc is 1 ohm, in effect a plain
    // connection.
    if (channel == 0 && mode == 0) return {100e-9, 470e3, 1.0, ce, rk, rx};
    // The condition covers the whole || expression: 420 kOhm for channel 1 in any mode and for
    // channels 2 and 3 in mode 0, otherwise 120 kOhm.
    const double rc = channel == 1 || (lowCathode && mode == 0) ? 420e3 : 120e3;
    return {22e-9, 427e3, rc, ce, rk, rx};
}

// Order: states, inputs, currents. The second state must equal the third minus the supply for its
// row to balance: 27.6397 - 300 = -272.3603.
const WendoRest<4, 2> wendoRestA{
    {272.36029553060933, -272.3602563997475, 27.639743600292007, -276.6344435528863},
    {0, 300},
    {3.917003255082818e-8, 0.0002849458103068196}};
// The first input is stage C's resting output, 300 - 72.8961 = 227.1039 V; the fifth state, about
// -227.12 V, holds that DC off the grid.
const WendoRest<6, 2> wendoRestB{{272.5339687355234, -272.5143984582034, 27.485607937650435, -276.7647485834709,
                                  -227.12350035949692, -6.501478830678135e-7},
                                 {227.1039276123047, 300},
                                 {3.917003255082818e-8, 0.00028335752250787126}};
const WendoRest<8, 2> wendoRestC{{227.11328358595776, -227.10391419549842, 72.89609299721178,
                                  -0.009336171907669527, 1.968300039697166, 8.463766833655822e-10,
                                  -0.006673398269867283, -7.10603801712742e-10},
                                 {0, 300},
                                 {3.917003255082818e-8, 0.0007289024518280696}};

const WendoRest<7, 4>& wendoRestD(int feed)
{
    // The last state holds off the feeding stage's DC: about 0, -272.38 and -272.53 V against
    // inputs of 0, 272.36 and 272.51 V. The table is static, so the returned reference stays
    // valid.
    static const WendoRest<7, 4> rests[3] = {
        {{177.42877555240145, 1.057865502224196, 142.58968605664154, -176.9421292442316, -6.29636486719487e-7,
          -4.6072102471983456e-7, -0.018427788116448983},
         {0, 320},
         {3.9208039995803636e-8, 0.0012899792949767606, 0.00013586431734128294, 0.0036288610728092714}},
        {{177.37800233616363, 1.0585275634510207, 142.6387397038757, -176.89401648280676, 3.895900650696671e-10,
          3.895901934392043e-10, -272.3770020498569},
         {272.3602600097656, 320},
         {3.920852455837773e-8, 0.0012908480639766966, 0.00013553933306206076, 0.0036281631452864125}},
        {{177.37783904756634, 1.0585294669461023, 142.63890299313323, -176.89395742444506,
          -1.4047064661633357e-10, -1.4047052410148808e-10, -272.53114633770076},
         {272.514404296875, 320},
         {3.9208525927808916e-8, 0.0012908503853108154, 0.0001355386446205168, 0.003628162577179475}}};
    // A feed outside 0..2 gets the stage B rest; -1 and 3 both select entry 2.
    return rests[feed < 0 || feed > 2 ? 2 : feed];
}

} // namespace QN::ZRB::FX::VN3
