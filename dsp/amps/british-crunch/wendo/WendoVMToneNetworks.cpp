/*
 * Turns knob positions into filter coefficients for two networks whose circuit equations are
 * already solved by hand into closed form. The first-order path goes from pot legs to an analog
 * transfer function and then through the bilinear transform into a section. The tone stack path
 * goes from knobs to settings, then to a four-state continuous-time system that has no sample rate
 * in it, so it still has to be discretized after writing. Nothing is kept between calls, so a
 * changed knob means running the whole path again.
 */
#include "dsp/amps/british-crunch/wendo/WendoVMToneNetworks.h"

#include "dsp/amps/british-crunch/wendo/WendoVMInputNetworks.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{

// Returns (num0 + num1 s) / (den0 + den1 s). num0 / den0 is the gain at DC and num1 / den1 the
// gain at high frequencies.
WendoFirstOrder wendoChannel1Output(float volume, int mode)
{
    // Mode 0's level does not depend on the volume (within 1e-5): it is designed at the middle.
    if (mode == 0) volume = 0.5f;
    const double Rt = potLeg(1e6f, volume), Rl = potLeg(1e6f, 1.0f - volume);
    // One formula serves both circuits by swapping extreme resistances: 1e9 acts as an open branch
    // and 1e-9 as a short. With both legs at 500 kOhm, mode 0 gives about 0.204 at DC and 0.202 at
    // the top, nearly flat, while the other modes give about 5e-5 and 0.055, a highpass.
    const double Ra = mode == 0 ? 47000.0 : 1e9, Rs = mode == 0 ? 1e9 : 1e-9;
    WendoFirstOrder h;
    h.num0 = 9.9e14 * (Rt + Rs);
    h.num1 = 1.02366e12 * (Rt + Rs) + 4653000 * (Rl * Rs + Rt * Rs + Rt * Ra + Rt * Rl);
    h.den0 = 4.29e15 * Ra + 4.39e15 * (Rs + Rt) + 1e10 * (Ra * Rs + Rt * Ra) + 4.29e19;
    h.den1 = 4.63749e12 * Ra + 4.74089e12 * Rs + 2.0163e11 * Rl + 4.53926e12 * Rt + 1.081e7 * Ra * Rs +
             2.0633e7 * (Rl * Rs + Rt * Rs + Rt * Rl) + 2.0163e7 * Rl * Ra + 3.0973e7 * Rt * Ra +
             47 * Ra * Rs * (Rl + Rt) + 47 * Rt * Ra * Rl + 4.43586e16;
    return h;
}

// The sample rate enters here, so a new rate needs a redesign just as a new volume or mode does.
void designWendoChannel1Output(TK::FirstOrderSectionD& section, float volume, int mode, float fs)
{
    const WendoFirstOrder h = wendoChannel1Output(volume, mode);
    double b[2], a[1];
    TK::bilinearFirstOrderD(b, a, h.num0, h.num1, h.den0, h.den1, fs);
    section.setCoefficients(b, a);
}

// The result is ordered treble, mid, bass, unlike the parameters. Channel 0 ignores its knobs, and
// midShift acts from channel 2 up, where it doubles the mid capacitor. A volume of 0.5 becomes a
// travel of 0.45 on channel 1 and about 0.443 above it.
WendoToneSettings wendoToneSettings(int channel, float bass, float mid, float treble, float volume, bool midShift)
{
    if (channel == 0) return {0.5f, 0.5f, 0.5f, 0.5f, 22e-9, 220e-12};
    if (channel == 1) return {treble, mid, bass, 0.9f * volume, 22e-9, 220e-12};
    return {treble, mid, bass, 0.95f * std::pow(volume, 1.1f), midShift ? 47e-9 : 23.5e-9, 150e-12};
}

void writeWendoToneStack(TK::StateSpaceFilter4d& f, const WendoToneSettings& s)
{
    // Only c(3) of the output row is written below, so the row's other entries rely on this call.
    f.clearSystem();
    const double T1 = potLeg(200000.0f, s.treble), T2 = potLeg(200000.0f, 1.0f - s.treble);
    const double M1 = potLeg(20000.0f, s.mid), M2 = potLeg(20000.0f, 1.0f - s.mid);
    // The cube is the bass taper: half travel asks for 0.125 of the 1 MOhm.
    const double Rb = potLeg(1e6f, s.bass * s.bass * s.bass);
    const double V1 = potLeg(1e6f, s.volumeTravel), V2 = potLeg(1e6f, 1.0f - s.volumeTravel);
    const double Cm = s.midCapacitor, Cs = s.smallCapacitor;
    const double pairs = T1 * T2 + T1 * V2 + T2 * V2;
    // h and V1 are divisors below, so potLeg has to return more than zero even at the end of a
    // knob's travel.
    const double h = M2 + Rb;
    // The determinant shared by every entry of a and b. Its terms are all positive, so N is at
    // least 1 and dividing by it is harmless.
    const double N = 1 + 2.564102564102564e-05 * V2 + 2.1276595744680852e-05 * T2 + 4.691762138570649e-05 * T1 +
                     7.72206516887368e-05 * M1 + 5.455537370430987e-10 * pairs + 1.4217461025971664e-09 * M1 * T1 +
                     1.1902990626394881e-09 * M1 * T2 + 1.3225545140438757e-09 * M1 * V2 +
                     1.6531931425548446e-14 * M1 * pairs;
    const double w1 = N + h * (4.691762138570649e-05 + 5.455537370430987e-10 * (T2 + V2));
    const double z4 = 2.7972027972027973e-05 + 1.5025560331318403e-09 * M1 + 6.549188218582653e-10 * T1 +
                      5.951495313197441e-10 * T2 + 5.97692905385213e-11 * V2 + 1.9846024904795922e-14 * M1 * T1 +
                      1.9306521315150983e-14 * M1 * T2 + 3.0828776551139294e-15 * M1 * V2 +
                      1.271687032734496e-15 * pairs + 3.853597068892412e-20 * M1 * pairs;
    // Each of these factors serves a mirrored pair of entries, such as e1 in a(0, 1) and a(1, 0):
    // the same conductance divided by each state's own capacitor. Change both entries of a pair
    // together.
    const double e1 = 1 + 3.0303030303030302e-05 * M1 + 2.564102564102564e-05 * V2 + 7.77000777000777e-10 * M1 * V2;
    const double e2 = 1 + 3.0303030303030302e-05 * M1 + 2.1276595744680852e-05 * T2 + 6.447453255963894e-10 * M1 * T2;
    const double e3 = T1 + M1 + 3.0303030303030302e-05 * M1 * T1;
    const double v2 = 1 + 2.564102564102564e-05 * V2, t2 = 1 + 2.1276595744680852e-05 * T2;

    f.a(0, 0) = -30835.64600678384 *
                (1 + 5.5944055944055945e-05 * M1 + 2.564102564102564e-05 * (T1 + V2) + 7.77000777000777e-10 * M1 * (T1 + V2)) /
                N;
    f.a(0, 1) = 30835.64600678384 * e1 / N;
    f.a(0, 2) = -30835.64600678384 * v2 / N;
    f.a(0, 3) = 0.7906575899175344 * e3 / N;
    f.a(1, 0) = 967.1179883945841 * e1 / N;
    f.a(1, 1) = -45454545.45454545 * (w1 + h * M1 * (1.4217461025971664e-09 + 1.6531931425548446e-14 * (T2 + V2))) / (h * N);
    f.a(1, 2) = 45454545.45454545 * w1 / (h * N);
    f.a(1, 3) = 1165.5011655011656 * e2 / N;
    f.a(2, 0) = -2.1276595744680852e-05 * v2 / (Cm * N);
    f.a(2, 1) = w1 / (Cm * h * N);
    f.a(2, 2) = -(N + h * (7.72206516887368e-05 + 1.4217461025971664e-09 * T1 + 1.1902990626394881e-09 * T2 +
                           1.3225545140438757e-09 * V2 + 1.6531931425548446e-14 * pairs)) /
                (Cm * h * N);
    f.a(2, 3) = -2.564102564102564e-05 * t2 / (Cm * N);
    f.a(3, 0) = 5.455537370430987e-10 * e3 / (Cs * N);
    f.a(3, 1) = 2.564102564102564e-05 * e2 / (Cs * N);
    f.a(3, 2) = -2.564102564102564e-05 * t2 / (Cs * N);
    // The lower volume leg appears only here, as a leak across the last capacitor: 500 kOhm with
    // 150 pF adds -13333 per second. Turning the volume down speeds that leak and so pulls the
    // output towards zero.
    f.a(3, 3) = -1 / (Cs * V1) - z4 / (Cs * N);
    f.b(0) = -30835.64600678384 * (1 + 2.564102564102564e-05 * (T1 + M1 + V2) + 7.77000777000777e-10 * M1 * T1) / N;
    f.b(1) = 967.1179883945841 * (1 + 2.564102564102564e-05 * V2 - 3.651903651903652e-05 * M1 - 7.77000777000777e-10 * M1 * T2) / N;
    f.b(2) = -5.157962604771115e-05 *
             (1 + 2.564102564102564e-05 * V2 + 2.7564102564102565e-05 * T1 + 1.25e-05 * T2 +
              3.205128205128205e-10 * pairs) /
             (Cm * N);
    f.b(3) = 1.3225545140438757e-09 * (M1 + 0.4125 * T1 + 1.25e-05 * M1 * (T1 + T2)) / (Cs * N);
    // The output is a fixed 3/13 of the last state.
    f.c(3) = 0.23076923076923078;
}

} // namespace QN::ZRB::FX::VN3
