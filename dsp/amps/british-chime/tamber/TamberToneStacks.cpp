#include "dsp/amps/british-chime/tamber/TamberToneStacks.h"

namespace QN::ZRB::FX::VN3::TamberToneStacks
{

// source, slope, treble pot, bass pot, middle pot; treble, bass and middle capacitors; load.
const MarlowToneStackParts tv50{9.428826, 67356.7, 252676.0, 503108.5, 24735.36, 150e-12, 22e-9, 22e-9, 1823732.0};

} // namespace QN::ZRB::FX::VN3::TamberToneStacks
