/*
 * Checks the lookup between model indexes and purchase codes, in both directions and without an
 * application core. The edition's name decides which rows the four tables hold, and the section
 * number decides which table a lookup reads. Chosen samples and table sizes are pinned first, then
 * the codes are checked for clashes, and at the end every listed edition is walked row by row.
 */
#include "app/core/GearCodeTables.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// The answer for an index that the section's table lacks. It differs from the empty string, which
// is the answer for a section without a table: (27, 4) gives none, (0, 8) gives "".
const std::optional<std::string> none;
}

TEST(GearCodeTables, FullCatalogueLookups)
{
    const GearCodeTables codes("vantorfull");
    EXPECT_EQ(codes.purchaseCodeForModel(0, 4), "clean");
    EXPECT_EQ(codes.purchaseCodeForModel(27, 4), none);
    EXPECT_EQ(codes.purchaseCodeForModel(78, 0), "30");
    EXPECT_EQ(codes.purchaseCodeForModel(11, 6), "empty");
    EXPECT_EQ(codes.purchaseCodeForModel(0, 5), "1x12");
    EXPECT_EQ(codes.purchaseCodeForModel(0, 9), "sm57");
    EXPECT_EQ(codes.purchaseCodeForModel(17, 10), "441");
    EXPECT_EQ(codes.purchaseCodeForModel(18, 9), none);
    // Sections 8 and -1 have no table, so the answer is present but empty.
    EXPECT_EQ(codes.purchaseCodeForModel(0, 8), "");
    EXPECT_EQ(codes.purchaseCodeForModel(0, -1), "");
    EXPECT_EQ(codes.modelIdForPurchaseCode("clean", 4), 0);
    // Codes are compared case by case and in the given section's table: "Clean" fails in the amp
    // section, and "clean" fails in an effect section.
    EXPECT_EQ(codes.modelIdForPurchaseCode("Clean", 4), -1);
    EXPECT_EQ(codes.modelIdForPurchaseCode("clean", 0), -1);
    EXPECT_EQ(codes.modelIdForPurchaseCode("30", 0), 78);
    // Sections 0 and 7 read the same effect table, so both find 78.
    EXPECT_EQ(codes.modelIdForPurchaseCode("30", 7), 78);
    EXPECT_EQ(codes.modelIdForPurchaseCode("4x1MM1", 5), 25);
    // Microphone codes cannot be turned back into an index: "sm57" is the code of index 0 in
    // section 9, yet the way back gives -1.
    EXPECT_EQ(codes.modelIdForPurchaseCode("sm57", 9), -1);
    EXPECT_EQ(codes.modelIdForPurchaseCode("delay", 8), -1);
    EXPECT_EQ(codes.modelIdForPurchaseCode("", 0), -1);
    EXPECT_EQ(codes.ampsPurchaseCodes().size(), 71u);
    EXPECT_EQ(codes.stompsPurchaseCodes().size(), 86u);
    EXPECT_EQ(codes.cabsPurchaseCodes().size(), 68u);
    EXPECT_EQ(codes.micsPurchaseCodes().size(), 18u);
    // One of these codes is the beginning of the other, so codes have to be told apart as whole
    // strings.
    EXPECT_EQ(codes.purchaseCodeForModel(53, 4), "jazzamp120cfh");
    EXPECT_EQ(codes.purchaseCodeForModel(70, 4), "jazzamp120");
    EXPECT_EQ(codes.purchaseCodeForModel(46, 5), "4x12_Radley_RX412M");
}

TEST(GearCodeTables, EditionSubsets)
{
    struct Case
    {
        const char* identifier;
        size_t amps, effects, cabinets, microphones;
    };
    // "pad" and "free" leave the full counts as they are, while words such as "acoustic" or
    // "tamber" cut them down. "acousticcalder" gets the 3 amps of the acoustic edition, not the 5
    // of the calder one.
    const Case cases[] = {
        {"vantorfull", 71, 86, 68, 18},     {"vantorpadfree", 71, 86, 68, 18},
        {"vantoracousticfree", 3, 7, 0, 0}, {"vantorhaldenwexleyfull", 5, 7, 5, 18},
        {"vantortamberfull", 6, 5, 5, 18},  {"vantoroskelquillomfull", 2, 6, 2, 18},
        {"vantorvarrofull", 2, 7, 2, 18},   {"vantorcalderpadfull", 5, 7, 5, 18},
        {"acousticcalder", 3, 7, 0, 0}, // the first word in the fixed order decides
    };
    for (const Case& c : cases)
    {
        const GearCodeTables codes(c.identifier);
        EXPECT_EQ(codes.ampsPurchaseCodes().size(), c.amps) << c.identifier;
        EXPECT_EQ(codes.stompsPurchaseCodes().size(), c.effects) << c.identifier;
        EXPECT_EQ(codes.cabsPurchaseCodes().size(), c.cabinets) << c.identifier;
        EXPECT_EQ(codes.micsPurchaseCodes().size(), c.microphones) << c.identifier;
    }
    const GearCodeTables acoustic("vantoracousticfree");
    // An edition without cabinets still knows the cabinet section, so the answer is none and not
    // the empty string.
    EXPECT_EQ(acoustic.purchaseCodeForModel(0, 5), none);
    EXPECT_EQ(acoustic.purchaseCodeForModel(0, 9), none);
    EXPECT_EQ(acoustic.modelIdForPurchaseCode("acoustictube", 4), 29);
    EXPECT_EQ(acoustic.modelIdForPurchaseCode("delay", 0), -1);
    EXPECT_EQ(acoustic.modelIdForPurchaseCode("empty", 0), 11);
    EXPECT_EQ(acoustic.modelIdForPurchaseCode("1x12", 5), -1);
    const GearCodeTables varro("vantorvarrofull");
    EXPECT_EQ(varro.purchaseCodeForModel(10, 0), none);
    EXPECT_EQ(varro.purchaseCodeForModel(11, 0), "empty");
    // A smaller edition keeps the catalogue's indexes: this code stays at 27 although the table
    // has seven rows.
    EXPECT_EQ(varro.purchaseCodeForModel(27, 0), "varrogate");
    EXPECT_EQ(varro.modelIdForPurchaseCode("clean", 4), -1);
}

TEST(GearCodeTables, CodesAreUniqueAcrossAllTables)
{
    const GearCodeTables full("vantorfull"), acoustic("vantoracousticfull");
    std::set<std::string> seen;
    size_t count = 0;
    for (const auto* table :
         {&full.ampsPurchaseCodes(), &full.stompsPurchaseCodes(), &full.cabsPurchaseCodes(),
          &full.micsPurchaseCodes(), &acoustic.ampsPurchaseCodes()})
        for (const auto& [index, code] : *table)
        {
            // The acoustic amps below 27 are left out, so that a code shared with the full amp
            // table is not counted as a clash. The tables are told apart by address.
            if (table == &acoustic.ampsPurchaseCodes() && index < 27) continue;
            // A repeated code raises count but not the size of the set, which makes the two differ
            // at the end.
            seen.insert(code);
            ++count;
            EXPECT_GE(code.size(), 2u);
            EXPECT_LE(code.size(), 28u);
        }
    EXPECT_EQ(seen.size(), count);
}

TEST(GearCodeTables, EveryEditionLooksItsCodesUpBothWays)
{
    const char* editions[] = {
        "vantorfull",
        "vantorle",
        "vantorfree",
        "vantorpadfull",
        "vantorpadfree",
        "vantorcalderfull",
        "vantorcalderfree",
        "vantorcalderpadfull",
        "vantorcalderpadfree",
        "vantorvarrofull",
        "vantorvarropadfull",
        "vantoroskelquillomfull",
        "vantoroskelquillompadfull",
        "vantortamberfull",
        "vantortamberpadfull",
        "vantoracousticfull",
        "vantoracousticfree",
        "vantorhaldenwexleyfull",
    };
    for (const char* edition : editions)
    {
        const GearCodeTables codes(edition);
        const bool acoustic = std::string(edition).find("acoustic") != std::string::npos;
        // Sections whose table is the one given: amp, every effect section, the cabinet.
        const std::pair<const GearCodeTables::Table*, std::vector<int>> tables[] = {
            {&codes.ampsPurchaseCodes(), {4}},
            {&codes.stompsPurchaseCodes(), {0, 1, 2, 3, 6, 7}},
            {&codes.cabsPurchaseCodes(), {5}},
        };
        for (const auto& [table, sections] : tables)
        {
            // Only the acoustic editions have no cabinets.
            EXPECT_EQ(table->empty(), acoustic && table == &codes.cabsPurchaseCodes()) << edition;
            for (const auto& [index, code] : *table)
                for (const int section : sections)
                {
                    // Both directions are tested for each section that shares the table, so an
                    // effect code has to resolve in all six effect sections.
                    EXPECT_EQ(codes.purchaseCodeForModel(index, section), code) << edition << " " << section;
                    EXPECT_EQ(codes.modelIdForPurchaseCode(code, section), index) << edition << " " << code;
                }
        }
        // Microphones are checked from index to code alone, as their codes do not resolve back.
        // Both microphone sections read the one table.
        for (const auto& [index, code] : codes.micsPurchaseCodes())
            for (const int microphone : {9, 10})
                EXPECT_EQ(codes.purchaseCodeForModel(index, microphone), code) << edition << " " << index;
        // Indexes the edition does not know have no code.
        for (int index = 0; index < 92; ++index)
            EXPECT_EQ(codes.purchaseCodeForModel(index, 0).has_value(),
                      codes.stompsPurchaseCodes().contains(index))
                << edition << " " << index;
    }
}
