#include "dsp/amps/british-chime/tamber/TamberToneStacks.h"

#include "dsp/amps/british-chime/tamber/TamberPotLaw.h"

#include <limits>

namespace QN::ZRB::FX::VN3::TamberToneStacks
{

// source, slope, treble pot, bass pot, middle pot; treble, bass and middle capacitors; load.
const MarlowToneStackParts tv50{9.428826, 67356.7, 252676.0, 503108.5, 24735.36, 150e-12, 22e-9, 22e-9, 1823732.0};
const MarlowToneStackParts gw30{67618.18, 67999.58, 249977.8, 250049.4, 24993.64, 250e-12, 22e-9, 22e-9, 1807861.0};
const MarlowToneStackParts crestline{66992.36, 39003.68, 249972.4, 500070.4, 24993.57, 500e-12, 22e-9, 22e-9,
                                     276003.6};
// Its references are met by round parts behind the driving stage's 65.9 k (within 0.001 dB).
const MarlowToneStackParts gw200{65900.6, 82e3, 250e3, 500e3, 25e3, 270e-12, 47e-9, 22e-9, 1e6};

// Both meet their references within 0.03 % as round parts; their load is the Volume network the head
// sets (Rv).
const MarlowToneStackParts boomhall{67e3, 22e3, 250e3, 500e3, 25e3, 560e-12, 22e-9, 22e-9, 1e6};
const MarlowToneStackParts boomhallShape{67e3, 100e3, 500e3, 500e3, 15e3, 56e-12, 22e-9, 22e-9, 1e6};

const Law classic{&marlowToneStack, 0.01f, 0.01f, 1.0f};
const Law middleRheostat{&middleRheostatToneStack, 0.001f, -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::infinity()};
const Law gangedShape{&gangedShapeToneStack, 0.0f, 0.0f, 1.0f, 0.001f, 0.999f};

ContinuousSystem<3> atKnobs(const MarlowToneStackParts& parts, double bass, double middle, double treble,
                            const Law& law)
{
    return law.network(parts, logPotD(bass), middle, treble);
}

} // namespace QN::ZRB::FX::VN3::TamberToneStacks
