/*
 * Keeps one registry handle per piece in two flat vectors and gives out views of the samples
 * behind them. load fills the handles; the view methods then only compute an index and let viewOf
 * turn the handle into a pointer and a length, or into a unit impulse when nothing usable is held.
 * Views own nothing, so each one must be fetched again after load and dropped before the table
 * goes.
 */
#include "dsp/engine/cab/CabIRTable.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace QN::ZRB::TK
{

namespace
{

// The order is the piece index: impedance 0, positions 1 to 4 as positionView computes them,
// tweeter 5.
constexpr const char* pieceSuffixes[CabIRTable::piecesPerCabinet] = {"_IMPED",  "_ON_NEAR", "_OFF_NEAR",
                                                                     "_ON_FAR", "_OFF_FAR", "_TW"};

// The view of a held piece; the unit impulse when the pack had nothing usable for it.
void viewOf(const SharedTables::DiskRawIRHandle& handle, IRView& view)
{
    const SharedTables::DiskRawIR* ir = handle != nullptr ? handle->product : nullptr;
    // The stated length is held between 0 and the samples really present: 4096 stated over 2048
    // stored gives 2048, and a negative length counts as empty.
    const auto available =
        ir != nullptr ? std::min<std::size_t>(std::size_t(std::max(ir->length, 0)), ir->samples.size()) : 0;
    if (available == 0)
    {
        view.setUnitImpulse();
        return;
    }
    view.samples = ir->samples.data();
    view.length = static_cast<int32_t>(available);
}

// Acquires one piece; counts it when it is missing and remembers the first missing name.
void acquirePiece(const std::string& name, int length, float fs, SharedTables::DiskRawIRHandle& handle,
                  int& missing, std::string& firstMissing)
{
    SharedTables::acquireDiskRawIR(SharedTables::DiskRawIRRequest(name, length, 0, fs, 0.0f), handle);
    // A failed piece still leaves a handle, only without a product; viewOf tests for both.
    if (handle->product != nullptr) return;
    if (missing++ == 0) firstMissing = name;
}

} // namespace

// The row tables are kept by pointer, not copied, so they must outlive this object.
CabIRTable::CabIRTable(const CabinetRow* cabinetTable, int cabinetCount, const MicrophoneRow* microphoneTable,
                       int microphoneCount)
    : cabinets(cabinetTable), numCabinets(cabinetCount), microphones(microphoneTable),
      numMicrophones(microphoneCount), cabinetHandles(std::size_t(cabinetCount * piecesPerCabinet), nullptr),
      microphoneHandles(std::size_t(microphoneCount), nullptr)
{
}

CabIRTable::CabIRTable()
    : CabIRTable(cabinetRows.data(), cabinetRowCount, microphoneRows.data(), microphoneRowCount)
{
}

CabIRTable::~CabIRTable()
{
    releaseAll();
}

void CabIRTable::releaseAll()
{
    for (auto& handle : cabinetHandles)
        SharedTables::releaseDiskRawIR(handle);
    for (auto& handle : microphoneHandles)
        SharedTables::releaseDiskRawIR(handle);
}

void CabIRTable::load(int length, float fs)
{
    irLength = length;
    rate = fs;
    int missing = 0;
    std::string firstMissing;
    for (int c = 0; c < numCabinets; ++c)
        for (int j = 0; j < piecesPerCabinet; ++j)
        {
            // Six slots per cabinet, with or without a tweeter: cabinet 3 has its impedance at 18
            // and its tweeter at 23.
            auto& handle = cabinetHandles[std::size_t(c * piecesPerCabinet + j)];
            SharedTables::releaseDiskRawIR(handle);
            // A cabinet without a tweeter is not a missing piece, so it is left out of the count.
            if (j == tweeterPiece && !cabinets[c].hasTweeter) continue;
            acquirePiece(std::string(cabinets[c].basePath) + pieceSuffixes[j] + ".wav", length, fs, handle,
                         missing, firstMissing);
        }
    for (int m = 0; m < numMicrophones; ++m)
    {
        auto& handle = microphoneHandles[std::size_t(m)];
        SharedTables::releaseDiskRawIR(handle);
        acquirePiece(std::string(microphones[m].basePath) + ".wav", length, fs, handle, missing,
                     firstMissing);
    }
    if (missing > 0)
        std::fprintf(stderr,
                     "CabIRTable: %d cabinet pieces missing (first \"%s\"); unit impulses in their place\n",
                     missing, firstMissing.c_str());
}

const CabIRTable::Handle& CabIRTable::cabinetHandle(int cabinet, int piece) const
{
    // Nothing is checked here: callers must pass a cabinet below cabinetCount and a piece below
    // piecesPerCabinet.
    return cabinetHandles[std::size_t(cabinet * piecesPerCabinet + piece)];
}

void CabIRTable::impulseAt(int microphone, IRView& view) const
{
    viewOf(microphoneHandles[std::size_t(microphone)], view);
}

void CabIRTable::impedanceView(int cabinet, IRView& view) const
{
    viewOf(cabinetHandle(cabinet, impedancePiece), view);
}

void CabIRTable::positionView(int cabinet, int far, int offAxis, IRView& view) const
{
    // Both flags must be 0 or 1: far 1 with offAxis 0 gives piece 3, "_ON_FAR". A far of 2 would
    // land on the tweeter.
    viewOf(cabinetHandle(cabinet, 1 + 2 * far + offAxis), view);
}

bool CabIRTable::hasTweeter(int cabinet) const
{
    return cabinets[cabinet].hasTweeter;
}

void CabIRTable::tweeterView(int cabinet, IRView& view) const
{
    // Ask hasTweeter first: an empty handle is answered with a unit impulse, which would add a
    // click instead of nothing.
    viewOf(cabinetHandle(cabinet, tweeterPiece), view);
}

} // namespace QN::ZRB::TK
