#pragma once

#include "dsp/blocks/tables/SharedTables.h"
#include "dsp/engine/cab/CabIRRows.h"
#include "dsp/engine/cab/IRView.h"

#include <vector>

namespace QN::ZRB::TK
{

// The cabinet and microphone pieces of the library, held from the shared tables registry at one sample
// rate and length. Per cabinet: the impedance response, the four position responses (near/far, on/off
// axis) and, for cabinets with a tweeter, the tweeter response; per microphone its own response.
// A piece the pack cannot give is seen through the views as a unit impulse.
class CabIRTable
{
public:
    static constexpr int piecesPerCabinet = 6;
    static constexpr int impedancePiece = 0;
    static constexpr int tweeterPiece = 5;

    CabIRTable(const CabinetRow* cabinets, int cabinetCount, const MicrophoneRow* microphones,
               int microphoneCount);
    // Over the library's own rows.
    CabIRTable();
    ~CabIRTable();

    CabIRTable(const CabIRTable&) = delete;
    CabIRTable& operator=(const CabIRTable&) = delete;

    // Releases every piece and acquires them again at this length and rate. Takes the registry's lock:
    // never on the audio thread. Prints one line when pieces are missing.
    void load(int length, float fs);

    void impulseAt(int microphone, IRView& view) const;
    void impedanceView(int cabinet, IRView& view) const;
    void positionView(int cabinet, int far, int offAxis, IRView& view) const;
    bool hasTweeter(int cabinet) const;
    void tweeterView(int cabinet, IRView& view) const;

    int cabinetCount() const { return numCabinets; }
    int microphoneCount() const { return numMicrophones; }
    float sampleRate() const { return rate; }
    int length() const { return irLength; }

private:
    using Handle = SharedTables::DiskRawIRHandle;

    void releaseAll();
    const Handle& cabinetHandle(int cabinet, int piece) const;

    const CabinetRow* cabinets;
    int numCabinets;
    const MicrophoneRow* microphones;
    int numMicrophones;
    std::vector<Handle> cabinetHandles;
    std::vector<Handle> microphoneHandles;
    float rate = 0.0f;
    int irLength = 0;
};

} // namespace QN::ZRB::TK
