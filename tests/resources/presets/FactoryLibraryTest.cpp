#include "resources/presets/FactoryLibrary.h"

#include "app/core/GearCodeTables.h"
#include "app/storage/PresetsManager.h"
#include "dsp/engine/models/Catalogue.h"
#include "tests/platform/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

// The library the build wrote, for the standard and the acoustic editions: every built amp the edition
// knows has its preset in its family's category, every preset names each section by a code of the
// edition (the acoustic editions know no cabinet and name none) and holds the model's parameters, and the
// favourites hold the same presets.
TEST(FactoryLibrary, TheBuiltLibraryHoldsEveryBuiltAmpWithResolvableCodes)
{
    for (const char* edition : {"vantorfull", "vantoracousticfull"})
    {
        SCOPED_TRACE(edition);
        ScopedEnvironment environment;
        environment.set("VANTOR_RESOURCES", VANTOR_RESOURCE_FOLDER);
        PresetsManager::setBundleIdentifier(std::string("com.vantor.") + edition);
        PresetsManager manager;
        manager.init();
        ASSERT_EQ(manager.factoryPacks(), std::vector<std::string>{PresetsManager::editionPresetPack});
        const GearCodeTables codes(edition);
        const bool knowsCabinets = codes.purchaseCodeForModel(0, RigSection::cab).has_value();
        const auto categories = manager.categoriesForFactoryPack(0);
        size_t presetCount = 0;
        std::vector<std::string> ampsFound;
        for (size_t c = 0; c < categories.size(); ++c)
            for (const std::string& name : manager.presetsForFactoryPack(0, int(c)))
            {
                ++presetCount;
                SinglePreset preset;
                ASSERT_NE(preset.loadFile(PresetsManager::factoryPresetsDirectory() + "/Vantor/" +
                                          categories[c] + "/" + name + ".xml"),
                          nullptr);
                EXPECT_EQ(preset.name, name);
                for (int s = 0; s < RigSection::count; ++s)
                {
                    const std::string& code = preset.sections[size_t(s)].code;
                    if (s == RigSection::cab && !knowsCabinets)
                        EXPECT_EQ(code, "") << name;
                    else
                        EXPECT_GE(codes.modelIdForPurchaseCode(code, s), 0)
                            << name << " section " << s << " code " << code;
                }
                EXPECT_FALSE(preset.sections[RigSection::amp].values.empty()) << name;
                if (categories[c] != "Effects") ampsFound.push_back(name);
            }
        // An edition's presets name only its own amps, and every one of them that is built.
        for (const auto& family : Models::Catalogue::ampFamilies())
            for (const Models::ModelRow& row : family)
                EXPECT_TRUE(!row.isBuilt() || !codes.purchaseCodeForModel(row.index, RigSection::amp) ||
                            std::find(ampsFound.begin(), ampsFound.end(), row.typeName) != ampsFound.end())
                    << row.typeName;

        size_t favourites = 0;
        const std::string seed = PresetsManager::factoryFavoritesDirectory() + "/Vantor";
        for (const std::string& category : PresetsManager::fileNamesAtPath(seed, true))
            favourites += PresetsManager::fileNamesAtPath(seed + "/" + category, false).size();
        EXPECT_EQ(favourites, presetCount);
    }
    PresetsManager::setBundleIdentifier("com.vantor.vantorfull");
}
