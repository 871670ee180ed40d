#pragma once

#include <span>

namespace QN::ZRB::FX::VN3
{

// One nonzero entry of a circuit matrix.
struct CircuitEntry
{
    int row, col;
    double value;
};

// A circuit's nonzero entries, block by block: A to F, the output rows G (of the state), L (of the
// currents) and H (of the inputs). Entry has a row and a column; the writer takes its value.
template <typename Entry = CircuitEntry> struct CircuitEntries
{
    std::span<const Entry> a, b, c, d, e, f, g, l, h;
};

// Writes every block's entries into the (cleared) model, each entry as value(entry).
template <typename Model, typename Entry, typename Value>
void writeCircuitEntries(Model& model, const CircuitEntries<Entry>& entries, Value value)
{
    const auto write = [&value](double* block, int width, std::span<const Entry> list)
    {
        for (const Entry& entry : list)
            block[entry.row * width + entry.col] = value(entry);
    };
    write(model.A, Model::order, entries.a);
    write(model.B, Model::inputs, entries.b);
    write(model.C, Model::currents, entries.c);
    write(model.D, Model::order, entries.d);
    write(model.E, Model::inputs, entries.e);
    write(model.F, Model::currents, entries.f);
    write(model.Co, Model::order, entries.g);
    write(model.Fo, Model::currents, entries.l);
    write(model.Do, Model::inputs, entries.h);
}

// Writes fixed entries as they are.
template <typename Model> void writeCircuitEntries(Model& model, const CircuitEntries<>& entries)
{
    writeCircuitEntries(model, entries, [](const CircuitEntry& entry) { return entry.value; });
}

} // namespace QN::ZRB::FX::VN3
