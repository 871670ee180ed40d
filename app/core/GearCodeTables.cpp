/*
 * Fills the code tables from the faces that belong to the running edition, then answers lookups
 * from index to code and back. Both directions choose their table by section number, and the six
 * effect sections share one.
 */
#include "app/core/GearCodeTables.h"

#include "app/core/ModelFaces.h"

GearCodeTables::GearCodeTables(const std::string& editionIdentifier)
{
    const Edition edition = editionOf(editionIdentifier);
    for (const ModelFace& face : ModelFaces::all())
        if (face.code.editions.contains(edition)) tableOf(face.model.catalogue)[face.model.index] = face.code.code;
    const MicrophoneCodes& microphones = ModelFaces::microphones();
    // The microphone codes go in together or not at all, and a code's position in the list becomes
    // its index.
    if (microphones.editions.contains(edition))
        for (size_t index = 0; index < microphones.codes.size(); ++index)
            mics[int(index)] = microphones.codes[index];
}

GearCodeTables::Table& GearCodeTables::tableOf(Catalogue catalogue)
{
    // A catalogue that is neither amps nor effects falls to the cabinets.
    return catalogue == Catalogue::amps ? amps : catalogue == Catalogue::effects ? stomps : cabs;
}

const GearCodeTables::Table* GearCodeTables::tableForSection(int section, bool withMicrophones) const
{
    switch (section)
    {
    case 0: case 1: case 2: case 3: case 6: case 7: return &stomps;
    case 4: return &amps;
    case 5: return &cabs;
    case 9: case 10: return withMicrophones ? &mics : nullptr;
    default: return nullptr;
    }
}

std::optional<std::string> GearCodeTables::purchaseCodeForModel(int modelIndex, int section) const
{
    const Table* table = tableForSection(section, true);
    if (table == nullptr) return std::string();
    const auto found = table->find(modelIndex);
    return found != table->end() ? std::optional<std::string>(found->second) : std::nullopt;
}

int GearCodeTables::modelIdForPurchaseCode(const std::string& code, int section) const
{
    const Table* table = tableForSection(section, false);
    if (table == nullptr) return -1;
    // The map runs in rising index order, so if two models share a code the lower index is
    // returned.
    for (const auto& [index, entry] : *table)
        if (entry == code) return index;
    return -1;
}
