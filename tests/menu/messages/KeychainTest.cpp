#include "menu/messages/Keychain.h"
#include "menu/messages/CloudKeyValueStore.h"
#include "platform/services/UserDefaults.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <filesystem>

namespace
{
TEST(DefaultsStores, KeepTheirValuesAcrossLaunches)
{
    const juce::TemporaryFile temporary("vantor-stores");
    const std::filesystem::path folder = temporary.getFile().getFullPathName().toStdString();
    const std::string keychainFile = (folder / "keychain.xml").string(),
                      storeFile = (folder / "keyvalues.xml").string();
    {
        Platform::UserDefaults file(keychainFile), shared(storeFile);
        DefaultsKeychain keychain(file);
        DefaultsKeyValueStore store(shared);
        EXPECT_FALSE(keychain.password("org.vantor.full.UUID", "org.vantor.full").has_value());
        keychain.setPassword("org.vantor.full.UUID", "org.vantor.full", "AB-12");
        keychain.setPassword("org.vantor.full.UUID", "other", "");
        store.set("org.vantor.full.UUID", "AB-12");
        store.set("gone", "x");
        store.set("gone", std::nullopt);
        EXPECT_TRUE(store.synchronize());
    }
    Platform::UserDefaults file(keychainFile), shared(storeFile);
    const DefaultsKeychain keychain(file);
    const DefaultsKeyValueStore store(shared);
    EXPECT_EQ(keychain.password("org.vantor.full.UUID", "org.vantor.full"), "AB-12");
    EXPECT_EQ(keychain.password("org.vantor.full.UUID", "other"), "");
    EXPECT_FALSE(keychain.password("org.vantor.full.UUID", "org.vantor").has_value());
    EXPECT_EQ(store.string("org.vantor.full.UUID"), "AB-12");
    EXPECT_FALSE(store.string("gone").has_value());
    std::filesystem::remove_all(folder);
}
} // namespace
