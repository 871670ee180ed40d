/*
 * Sets environment variables and checks the folders derived from them. The XDG variables place
 * data, configuration and cache separately, with HOME as the fallback, while VANTOR_HOME overrides
 * them and gathers every user folder under one root.
 */
#include "platform/services/AppFolders.h"

#include "tests/platform/ScopedEnvironment.h"

#include <gtest/gtest.h>

TEST(AppFolders, FollowTheXdgFoldersAndIgnoreRelativeOnes)
{
    ScopedEnvironment env;
    env.set("VANTOR_HOME", nullptr);
    env.set("HOME", "/home/player");
    env.set("XDG_DATA_HOME", "/data/");
    // A relative path does not count, so configuration falls back to .config under HOME, just as
    // the unset cache variable leads to .cache.
    env.set("XDG_CONFIG_HOME", "relative/config");
    env.set("XDG_CACHE_HOME", nullptr);
    const auto folders = Platform::currentAppFolders();
    EXPECT_EQ(folders.documents, "/data/vantor/Documents");
    EXPECT_EQ(folders.applicationSupport, "/data/vantor/Application Support");
    EXPECT_EQ(folders.configuration, "/home/player/.config/vantor");
    EXPECT_EQ(folders.caches, "/home/player/.cache/vantor");
    // The temporary folder depends on the machine, so just its form is checked.
    EXPECT_FALSE(folders.temporary.empty());
    EXPECT_NE(folders.temporary.back(), '/');
}

TEST(AppFolders, OneSettingMovesEveryUserFolder)
{
    ScopedEnvironment env;
    env.set("VANTOR_HOME", "/tmp/elsewhere/");
    // Set to show that VANTOR_HOME wins over it.
    env.set("XDG_DATA_HOME", "/data");
    env.set("VANTOR_RESOURCES", "/opt/vantor/resources/");
    const auto folders = Platform::currentAppFolders();
    EXPECT_EQ(folders.documents, "/tmp/elsewhere/data/Documents");
    EXPECT_EQ(folders.applicationSupport, "/tmp/elsewhere/data/Application Support");
    EXPECT_EQ(folders.configuration, "/tmp/elsewhere/config");
    EXPECT_EQ(folders.caches, "/tmp/elsewhere/cache");
    EXPECT_EQ(folders.temporary, "/tmp/elsewhere/tmp");
    EXPECT_EQ(folders.resources, "/opt/vantor/resources");
}
