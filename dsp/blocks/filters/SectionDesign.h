#pragma once

namespace QN::ZRB::TK
{

// Runs a designer that writes b[order + 1] and a[order] (the designers of FilterDesigners.h) and
// copies the result into a section; the section's state stays. A designer of a lower order leaves the
// higher terms 0 (a first-order design in a biquad section).
template <typename Section, typename Designer, typename... Args>
void designSection(Section& section, Designer designer, Args... args)
{
    typename Section::Value b[Section::order + 1]{}, a[Section::order]{};
    designer(b, a, args...);
    section.setCoefficients(b, a);
}

} // namespace QN::ZRB::TK
