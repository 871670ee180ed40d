#pragma once

#include "dsp/engine/ParameterRef.h"

#include <map>
#include <optional>
#include <string>

// The gear codes that presets name models by, as the running edition knows them: four tables (amplifiers,
// effects, cabinets, microphones) from model index to code, taken from the models' faces. Built once;
// lookups only read.
class GearCodeTables
{
public:
    using Table = std::map<int, std::string>;

    // The edition is chosen from its identifier (the last component of the bundle identifier).
    explicit GearCodeTables(const std::string& editionIdentifier);

    // The code of the model in the section's table: "" for a section that names no table (8, 11 and
    // above, negative), none for an index the table does not hold. Sections 9 and 10 are the cabinet's
    // microphones.
    std::optional<std::string> purchaseCodeForModel(int modelIndex, int section) const;
    // The index whose code equals the text exactly, or -1 (microphones have no reverse lookup).
    int modelIdForPurchaseCode(const std::string& code, int section) const;

    const Table& ampsPurchaseCodes() const { return amps; }
    const Table& stompsPurchaseCodes() const { return stomps; }
    const Table& cabsPurchaseCodes() const { return cabs; }
    const Table& micsPurchaseCodes() const { return mics; }

private:
    Table& tableOf(Catalogue catalogue);
    const Table* tableForSection(int section, bool withMicrophones) const;

    Table amps, stomps, cabs, mics;
};
