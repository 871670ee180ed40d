/*
 * Finds model rows by index and builds models from them. Effects and amps each get a table filled
 * from the catalogue on first use and kept from then on; the cabinet is a single row. Each create
 * function looks up its row and calls that row's maker.
 */
#include "dsp/engine/ModelFactories.h"

#include "dsp/engine/models/Catalogue.h"

#include <array>

namespace Models
{
namespace
{
const ModelRow noEntry{};

// The rows of a factory's families by index; an index no row claims stays empty.
template <size_t count, size_t familyCount>
std::array<const ModelRow*, count> indexTable(const std::array<std::span<const ModelRow>, familyCount>& families)
{
    std::array<const ModelRow*, count> table;
    // Filling first means a gap in the indices still points at a real row, so entryOf can
    // dereference without a null check.
    table.fill(&noEntry);
    for (const auto& family : families)
        for (const ModelRow& row : family)
            if (unsigned(row.index) < count) table[size_t(row.index)] = &row;
    return table;
}

const ModelRow& entryOf(int index, int count, const ModelRow* const* table)
{
    return unsigned(index) < unsigned(count) ? *table[index] : noEntry;
}

std::unique_ptr<ModelBase> createFrom(const ModelRow& row)
{
    return row.make ? row.make(row) : nullptr;
}
} // namespace

const ModelRow& effectModelEntry(int index)
{
    static const auto table = indexTable<effectModelCount>(Catalogue::effectFamilies());
    return entryOf(index, effectModelCount, table.data());
}

const ModelRow& ampModelEntry(int index)
{
    static const auto table = indexTable<ampModelCount>(Catalogue::ampFamilies());
    return entryOf(index, ampModelCount, table.data());
}

const ModelRow& cabModelEntry()
{
    return Catalogue::cabinet();
}

std::unique_ptr<ModelBase> createEffectModel(int index)
{
    return createFrom(effectModelEntry(index));
}

std::unique_ptr<ModelBase> createAmpModel(int index)
{
    return createFrom(ampModelEntry(index));
}

std::unique_ptr<ModelBase> createCabModel()
{
    return createFrom(cabModelEntry());
}

} // namespace Models
