/*
 * Checks that an item wrapper forwards changes of a project node to its delegate, from
 * construction until the wrapper is destroyed. Recorder delegates write each message down as text,
 * so the tests compare whole sequences, including those caused by undo. The fixture nests a clip
 * in a track, which shows what a parent's wrapper hears of its descendants. Changes are made on
 * the project items, and the wrappers hear them through the shared value tree.
 */
#include "ui/studio/items/ItemWrapper.h"

#include "daw/DawIdentifiers.h"
#include "daw/Project.h"
#include "tests/daw/DawTestSupport.h"

#include <optional>
#include <string>
#include <vector>

using namespace QN::DAW;

namespace
{
// Logs every message it receives, as "property name", "added TYPE" or "removed TYPE".
struct Recorder : ProjectItemDelegate
{
    // In order of arrival; repeated messages are kept, so a change reported twice would show.
    std::vector<std::string> heard;
    void itemPropertyChanged(const juce::Identifier& property) override
    {
        heard.push_back("property " + property.toString().toStdString());
    }
    void itemChildAdded(const juce::ValueTree& child) override
    {
        heard.push_back("added " + child.getType().toString().toStdString());
    }
    void itemChildRemoved(const juce::ValueTree& child) override
    {
        heard.push_back("removed " + child.getType().toString().toStdString());
    }
};

using Heard = std::vector<std::string>;

class ItemWrapperTest : public DawTest
{
protected:
    // Declared before the items, which hold its address. It is built in the constructor, before
    // SetUp, so folder must be usable by then.
    Project project{folder.getChildFile("Wrapped.daw"), ".daw"};
    // Made from bare value trees, so both items start without properties; the exact lists in the
    // tests rely on that.
    ProjectItem track{&project, juce::ValueTree(IDs::PROCESSOR)};
    ProjectItem clip{&project, juce::ValueTree(IDs::AUDIOCLIP)};
    std::shared_ptr<Recorder> trackView = std::make_shared<Recorder>();
    std::shared_ptr<Recorder> clipView = std::make_shared<Recorder>();

    void SetUp() override
    {
        DawTest::SetUp();
        project.getMainGroup().addChild(track, -1, false);
        track.addChild(clip, -1, false);
    }
};

TEST_F(ItemWrapperTest, ATrackHearsItsClipsAndUndoAndStopsHearingOnceReleased)
{
    // Optional, so that the wrapper can be released in the middle of the test while its track and
    // delegate live on.
    auto trackWrapper = std::make_optional<ItemWrapper>(track, trackView);
    ItemWrapper clipWrapper(clip, clipView);
    // Puts the four changes below into one transaction, so that the single undo reverts them all.
    project.beginTransaction("Edit");
    clip.setProperty(IDs::isSelected, true, true);
    track.setProperty(IDs::muteButton, true, true);
    auto added = createProjectItem(&project, IDs::MIDICLIP, "Pattern");
    track.addChild(added, -1, true);
    added.removeFromParent(true);
    project.getUndoManager()->undo(); // the four changes again, backwards
    // The track also hears the clip's isSelected. Undo runs backwards, so the removed MIDICLIP is
    // first added again and then removed.
    EXPECT_EQ(trackView->heard,
              (Heard{"property isSelected", "property muteButton", "added MIDICLIP", "removed MIDICLIP",
                     "added MIDICLIP", "removed MIDICLIP", "property muteButton", "property isSelected"}));
    EXPECT_EQ(clipView->heard, (Heard{"property isSelected", "property isSelected"}));

    trackWrapper.reset();
    trackView->heard.clear();
    track.setProperty(IDs::soloButton, true, false);
    clip.removeProperty(IDs::isSelected, false);
    EXPECT_TRUE(trackView->heard.empty());
    EXPECT_EQ(clipView->heard.back(), "property isSelected");
}

TEST_F(ItemWrapperTest, EveryWrapperOfANodeHearsItEvenAfterTheCallersItemIsGone)
{
    // Each wrapper must keep its own item over the node, because handle ends with the inner block
    // while the wrappers go on listening.
    std::optional<ItemWrapper> first, second;
    {
        const ProjectItem handle(&project, track.getValueTree());
        first.emplace(handle, trackView);
        second.emplace(handle, clipView);
    }
    track.setProperty(IDs::volumeFader, 0.5, false);
    EXPECT_EQ(trackView->heard, Heard{"property volumeFader"});
    EXPECT_EQ(clipView->heard, Heard{"property volumeFader"});
    // Value trees compare equal only when they share the same node, so this rules out a copy with
    // equal content.
    EXPECT_EQ(first->getItem()->getValueTree(), track.getValueTree());
    EXPECT_DOUBLE_EQ(double(first->getItem()->getProperty(IDs::volumeFader)), 0.5);
}

TEST_F(ItemWrapperTest, ChangesAfterTheDelegateIsGoneAreDroppedAndTheWrapperStillReleases)
{
    auto wrapper = std::make_unique<ItemWrapper>(track, trackView);
    std::weak_ptr<Recorder> gone = trackView;
    trackView.reset();
    // Proves that the wrapper holds its delegate weakly; a strong reference would keep the
    // recorder alive here.
    ASSERT_TRUE(gone.expired());
    track.setProperty(IDs::muteButton, true, false);
    track.addChild(createProjectItem(&project, IDs::MIDICLIP, "Pattern"), -1, false);
    EXPECT_EQ(wrapper->getDelegate(), nullptr);
    // Releasing must work with the delegate already gone, since the wrapper still has to stop
    // listening to the node.
    wrapper.reset();
}

TEST_F(ItemWrapperTest, APropertiesUpdateNamesTheItemsOwnPropertiesInOrder)
{
    const ProjectItem bare(&project, juce::ValueTree(IDs::AUDIOCLIP));
    ItemWrapper empty(bare, clipView);
    empty.triggerPropertiesUpdate();
    EXPECT_TRUE(clipView->heard.empty());

    // Set before the wrapper exists, so what is heard below comes from the update alone and not
    // from the changes themselves.
    track.setProperty(IDs::recButton, 1, false);
    track.setProperty(IDs::fxButton, 2, false);
    clip.setProperty(IDs::isSelected, true, false); // a descendant's: not the item's own
    ItemWrapper wrapper(track, trackView);
    wrapper.triggerPropertiesUpdate();
    EXPECT_EQ(trackView->heard, (Heard{"property recButton", "property fxButton"}));
}

} // namespace
