/*
 * Builds the table that pairs panel class names with functions making the panels. The row index is
 * a template argument of makeRocker, so an entry needs just a plain function pointer and no
 * captured state.
 */
#include "ui/stomps/StompPanelClasses.h"
#include "ui/stomps/panels/RockerStompPanel.h"
#include "ui/stomps/panels/StompChoir.h"
#include "ui/stomps/panels/StompMorph.h"
#include "ui/stomps/panels/StompPitchFix.h"

#include <array>
#include <utility>

namespace
{
template <size_t row> std::unique_ptr<StompControllerBase> makeRocker()
{
    return std::make_unique<RockerStompPanel>(rockerRows()[row]);
}

template <typename Panel> std::unique_ptr<StompControllerBase> make()
{
    return std::make_unique<Panel>();
}

// The rocker pedals, one class a row, then the three one-of-a-kind panels.
template <size_t... row> auto pedalClasses(std::index_sequence<row...>)
{
    return std::array{StompPanelClass{rockerRows()[row].className, &makeRocker<row>}...,
                      StompPanelClass{"StompChoir", &make<StompChoir>},
                      StompPanelClass{"StompPitchFix", &make<StompPitchFix>},
                      StompPanelClass{"StompMorph", &make<StompMorph>}};
}
} // namespace

std::span<const StompPanelClass> pedalPanelClasses()
{
    // Built on the first call and kept in static storage, so the span returned below stays valid
    // after the function ends.
    static const auto classes = pedalClasses(std::make_index_sequence<rockerRowCount>());
    return classes;
}
