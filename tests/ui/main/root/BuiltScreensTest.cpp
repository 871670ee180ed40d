/*
 * Builds the registered screens one by one in both idioms over a real core, paints them into a
 * snapshot and checks that the image names they asked for were all resolved.
 */
#include "ui/main/root/BuiltScreens.h"

#include "daw/Engine.h"

#include "platform/services/AppFolders.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/ui/kit/GuiTest.h"
#include "ui/kit/ImageStore.h"
#include "ui/main/carousel/CarouselDescriptionScreens.h"

#include <gmock/gmock.h>

namespace
{
// Every built screen over a real core, drawn in each idiom with the images the build draws.
struct BuiltScreensTest : CoreTest
{
    void SetUp() override
    {
        CoreTest::SetUp();
        AppManager::Environment env = offlineEnvironment();
        env.screens = std::make_unique<CarouselDescriptionScreens>();
        start("vantorfull", std::move(env));
        // The multitrack engine, as the window's core brings it up.
        QN::DAW::Engine::getInstance()->setup();
        ImageStore::shared().setFolder(juce::File(Platform::currentAppFolders().resources).getChildFile("Images"));
    }
    // The image store is shared by the whole process, so its idiom and record are put back for
    // later tests. The core goes before the engine.
    void TearDown() override
    {
        ImageStore::shared().setIdiom(Idiom::tablet);
        ImageStore::shared().clearRecord();
        core.reset();
        QN::DAW::Engine::deleteInstance();
        CoreTest::TearDown();
    }
};
} // namespace

TEST_F(BuiltScreensTest, EveryImageABuiltScreenNamesIsDrawnByTheBuild)
{
    // With no screens registered the loops would run no checks and still pass.
    ASSERT_FALSE(builtScreens().empty());
    ImageStore& store = ImageStore::shared();
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
        for (const std::string& name : builtScreens().names())
        {
            SCOPED_TRACE(name + (idiom == Idiom::tablet ? " on the tablet" : " on the phone"));
            store.setIdiom(idiom);
            // The idiom and the empty record have to be in place before the screen is constructed,
            // or names from the previous screen would count towards this one.
            store.clearRecord();
            const std::unique_ptr<juce::Component> screen = (*builtScreens().find(name))(
                {.core = [this]() -> AppManager& { return *core; }, .idiom = idiom, .still = true});
            screen->setBounds(referenceBounds(idiom));
            screen->createComponentSnapshot(screen->getLocalBounds());
            EXPECT_FALSE(store.askedNames().empty());
            EXPECT_THAT(store.unresolvedNames(), ::testing::IsEmpty());
        }
}
