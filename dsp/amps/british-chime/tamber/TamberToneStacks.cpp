#include "dsp/amps/british-chime/tamber/TamberToneStacks.h"

#include "dsp/amps/british-chime/tamber/TamberPotLaw.h"

namespace QN::ZRB::FX::VN3::TamberToneStacks
{

// source, slope, treble pot, bass pot, middle pot; treble, bass and middle capacitors; load.
const MarlowToneStackParts tv50{9.428826, 67356.7, 252676.0, 503108.5, 24735.36, 150e-12, 22e-9, 22e-9, 1823732.0};
const MarlowToneStackParts gw30{67618.18, 67999.58, 249977.8, 250049.4, 24993.64, 250e-12, 22e-9, 22e-9, 1807861.0};
const MarlowToneStackParts crestline{66992.36, 39003.68, 249972.4, 500070.4, 24993.57, 500e-12, 22e-9, 22e-9,
                                     276003.6};

ContinuousSystem<3> atKnobs(const MarlowToneStackParts& parts, double bass, double middle, double treble)
{
    return marlowToneStack(parts, logPotD(bass), middle, treble);
}

} // namespace QN::ZRB::FX::VN3::TamberToneStacks
