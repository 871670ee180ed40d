/*
 * Rebuilds a three-state linear network in closed form from the volume knob and the sample rate,
 * and leaves it discretised for the audio path.
 */
#include "dsp/amps/british-chime/xj30/XJTripleAC30VolumeNetwork.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{

void designXJTripleAC30VolumeNetwork(TK::StateSpaceFilter3d& network, float volume, float fs)
{
    // A volume of 0.5 gives a = 0.195 and b = -0.813. Up to a = 1 b stays negative (-0.041 there),
    // so dividing by it holds; a = 0 would break the last entry.
    const double a = double(std::pow(volume, 2.36f));
    const double b = 0.9588219534733946 * a - 1.0;
    const double rows[3][3] = {{(1.0 - 0.9065536092830949 * a) * 48.5334892210595 / b,
                                -0.03507495521436806 / b, 0.03507495521436806 / b},
                               {-1538.8109725019413 / b, 20.40046709517861 / b, -20.40046709517861 / b},
                               {516600.82648279454 / b, -6848.728239095676 / b, 7142.857142857143 / (b * a)}};
    const double inputs[3] = {(1.0 - 0.819672131147541 * a) * 18.035952348204063 / b, -1522.3929083590456 / b,
                              511089.047806251 / b};
    network.clearSystem();
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
            network.a(r, c) = rows[r][c];
        network.b(r) = inputs[r];
    }
    network.c(2) = 1.0;
    network.discretize(double(fs));
}

} // namespace QN::ZRB::FX::VN3
