#pragma once

#include <tuple>

namespace QN::ZRB::TK
{

// Runs body on local copies of the sections and stores them back afterwards. A sample loop that ticks
// several member sections in turn would reload their state after every store to a float buffer (the
// buffer may alias them); on local copies coefficients and state stay in registers, and the sections'
// recursions overlap instead of running one block pass each.
template <typename Body, typename... Sections> void onSectionCopies(Body&& body, Sections&... sections)
{
    std::tuple<Sections...> copies{sections...};
    std::apply(body, copies);
    std::tie(sections...) = copies;
}

} // namespace QN::ZRB::TK
