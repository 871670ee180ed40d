#include "dsp/blocks/filters/FilterSection.h"

namespace QN::ZRB::TK
{

template struct FilterSection<1, float>;
template struct FilterSection<1, double>;
template struct FilterSection<2, float>;
template struct FilterSection<2, double>;
template struct FilterSection<3, float>;
template struct FilterSection<3, double>;
template struct FilterSection<4, float>;
template struct FilterSection<4, double>;
template struct FilterSection<5, double>;
template struct FilterSection<7, double>;

} // namespace QN::ZRB::TK
