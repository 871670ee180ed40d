/*
 * Keeps three parallel rows, holders, thumbnails and link markers, all indexed by section number,
 * and refreshes them when the core posts a change. The holder's bounds lead: a thumbnail copies
 * them and a marker follows their x and width. Resizing lays the whole row out at once, while a
 * new width of the variable slot only animates the middle ones. Pans go through a flick test that
 * either removes the model or passes the gesture to the delegate. The preset flag holds back
 * parameter and marker updates until loading ends.
 */
#include "ui/main/live/LiveChainViewController.h"

#include "app/core/AppManager.h"
#include "platform/base/Notifications.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/QNUEViewUtils.h"
#include "ui/kit/ViewAnimation.h"
#include "ui/main/live/LiveChainDelegate.h"

namespace
{
namespace names = Platform::Notifications;

// The sizes of the strip's parts, in points.
struct Geometry
{
    int slot, slotTop, linkGap, linkHeight, lineThickness;
};

Geometry geometryOf(Idiom idiom)
{
    return idiom == Idiom::tablet ? Geometry{96, 24, 8, 30, 2} : Geometry{52, 8, 4, 20, 1};
}

int sectionOf(const Platform::Notification& n)
{
    // A notification without a section gives -1, so callers put the result through sectionAt
    // before using it as an index.
    return int(n.userInfo.get(names::Engine::sectionIndex, -1));
}
} // namespace

LiveChainViewController::LiveChainViewController(AppManager& app, Idiom shownIdiom)
    : core(app), idiom(shownIdiom)
{
    build();
    // The thumbnails need their holders' bounds first, because updateThumbnail scales the variable
    // slot's width from the thumbnail's height.
    updateThumbnailsPositions();
    updateThumbnails();
    updateLinkViews();
    observe();
}

LiveChainViewController::~LiveChainViewController() = default;

int LiveChainViewController::preferredHeight(Idiom idiom)
{
    const Geometry g = geometryOf(idiom);
    return g.slotTop + g.slot + g.linkGap + g.linkHeight + g.slotTop;
}

void LiveChainViewController::build()
{
    const Geometry g = geometryOf(idiom);
    chainLine.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(chainLine);
    for (int section = 0; section < slotCount; ++section)
    {
        auto slot = std::make_unique<LiveChainModelHolder>(section, idiom);
        slot->setBounds(0, g.slotTop, g.slot, g.slot);
        slot->onTap = [this, section]
        {
            if (delegate) delegate->liveChainSlotTapped(section, holder(section).getBounds());
        };
        // The raw pointer stays good after the move into the vector, which transfers ownership but
        // not the object, and the callback lives inside the slot it points to.
        slot->pan().onPan = [this, raw = slot.get()](const PanRecogniser::Pan& pan)
        { holderDragged(*raw, pan); };
        addAndMakeVisible(*slot);
        holders.push_back(std::move(slot));

        auto link = std::make_unique<LiveChainModelLinkView>(section, idiom);
        link->setBounds(0, g.slotTop + g.slot + g.linkGap, g.slot, g.linkHeight);
        link->setLinkedSwitchIndex(-1);
        addAndMakeVisible(*link);
        linkViews.push_back(std::move(link));
    }
    // The thumbnails lie above the holders and let the touches through to them.
    for (int section = 0; section < slotCount; ++section)
    {
        auto picture = std::make_unique<juce::ImageComponent>();
        picture->setComponentID(juce::String(section));
        picture->setImagePlacement(juce::RectanglePlacement::centred);
        picture->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*picture);
        thumbnails.push_back(std::move(picture));
    }
}

void LiveChainViewController::observe()
{
    observers.observe(names::Core::modelChanged,
                      [this](const Platform::Notification& n)
                      {
                          updateThumbnail(sectionOf(n));
                          updateThumbnailsPositions();
                          updateLinkViews();
                      });
    observers.observe(names::Core::modelSwapped,
                      [this](const Platform::Notification&)
                      {
                          updateThumbnails();
                          updateLinkViews();
                      });
    observers.observe(names::Engine::modelParameterChanged,
                      [this](const Platform::Notification& n)
                      {
                          const std::optional<Section> section = sectionAt(sectionOf(n));
                          // Changes dropped during a load are made good by the full refresh once
                          // the preset is loaded.
                          if (loadingPreset || !section) return;
                          const ParamId parameter(int(n.userInfo.get(names::Engine::parameter, -1)));
                          if (!core.shouldParameterChangeUpdateIcon({*section, parameter})) return;
                          updateThumbnail(index(*section));
                          updateLinkViews();
                      });
    observers.observe(names::Midi::guiParameterAutomatedChanged, this,
                      &LiveChainViewController::updateLinkViews);
    observers.observe(names::Core::presetAboutToLoad,
                      [this](const Platform::Notification&) { loadingPreset = true; });
    observers.observe(names::Core::presetLoaded,
                      [this](const Platform::Notification&)
                      {
                          // The flag must fall before updateLinkViews, which does nothing while it
                          // is set.
                          loadingPreset = false;
                          updateThumbnails();
                          updateLinkViews();
                      });
}

void LiveChainViewController::resized()
{
    if (getBounds() == storedBounds) return;
    // Bounds that are not empty also tell updateThumbnail that the row has been laid out and may
    // be respaced.
    storedBounds = getBounds();
    layOut();
}

void LiveChainViewController::layOut()
{
    const Geometry g = geometryOf(idiom);
    const int n = slotCount;
    float widths = 0.0f;
    for (const auto& slot : holders)
        widths += float(slot->getWidth());
    const float free = float(getWidth()) - widths;
    // Eight tablet slots of 96 take 768 points; in a width of 1024 the 256 left would give nine
    // spaces of 28.4, so the gap stops at 25 and the row starts at (256 - 175) / 2 = 40.5. Below
    // the limit the outer margins equal the gap.
    const float gap = std::min(free / float(n + 1), maximumGap);
    float x = (free - gap * float(n - 1)) / 2.0f;
    for (int i = 0; i < n; ++i)
    {
        LiveChainModelHolder& slot = holder(i);
        // A respacing still running would carry on moving the views after this, so it is ended
        // first; passing true puts each view in its final state, which also completes a fade.
        for (juce::Component* view :
             std::initializer_list<juce::Component*>{&slot, &linkView(i), &thumbnail(i)})
            juce::Desktop::getInstance().getAnimator().cancelAnimation(view, true);
        slot.setTopLeftPosition(juce::roundToInt(x), slot.getY());
        linkView(i).setTopLeftPosition(juce::roundToInt(x), linkView(i).getY());
        x += float(slot.getWidth()) + gap;
    }
    chainLine.setBounds(0, g.slotTop + g.slot / 2 - g.lineThickness / 2, getWidth(), g.lineThickness);
    updateThumbnailsPositions();
}

void LiveChainViewController::updateThumbnailsPositions()
{
    for (int i = 0; i < slotCount; ++i)
        thumbnail(i).setBounds(holder(i).getBounds());
}

void LiveChainViewController::updateThumbnails()
{
    for (const auto& slot : holders)
        updateThumbnail(slot->tag());
}

void LiveChainViewController::updateThumbnail(int section)
{
    const std::optional<Section> where = sectionAt(section);
    if (!where) return;
    const SectionView view = core.section(*where);
    const std::string name = core.thumbnailNameForModel(view.isLoaded() ? view.model().index : -1, *where);
    const NamedImage image = name.empty() ? NamedImage{} : ImageStore::shared().imageNamed(name);
    juce::ImageComponent& picture = thumbnail(section);
    picture.setImage(image.image, juce::RectanglePlacement::centred);
    holder(section).showBorder(name.empty());
    // removeModel leaves the thumbnail faded out, and a flick counts only at full alpha.
    picture.setAlpha(1.0f);
    if (!image.isValid() || section != int(core.sectionWithDynamicIconPosition())) return;
    // Only the section with the variable icon gets this far: a 300 x 150 picture at a height of 96
    // makes it 192 wide.
    const int width = juce::roundToInt(image.width() * float(picture.getHeight()) / image.height());
    if (width == holder(section).getWidth()) return;
    holder(section).setSize(width, holder(section).getHeight());
    picture.setBounds(holder(section).getBounds());
    linkView(section).setSize(width, linkView(section).getHeight());
    if (!storedBounds.isEmpty()) respaceAround(section);
}

// Spreads the middle slots evenly between the first and the last, which stay where they are.
void LiveChainViewController::respaceAround(int widened)
{
    const juce::ImageComponent& first = thumbnail(0);
    const juce::ImageComponent& last = thumbnail(slotCount - 1);
    // Assumes that the widened slot is a middle one and that the other five are as wide as the
    // first. With the first ending at 69, the last starting at 499 and a slot widened to 104, the
    // middle takes 104 + 5 x 52 = 364, so seven gaps share 66 points, about 9.4 each.
    const float middle = float(holder(widened).getWidth()) + float(first.getWidth()) * float(slotCount - 3);
    const float gap = (float(last.getX()) - float(first.getRight()) - middle) / float(slotCount - 1);
    float x = float(first.getRight());
    for (int i = 1; i < slotCount - 1; ++i)
    {
        x += gap;
        // Only the position is rounded; x keeps its fraction, so rounding errors do not add up
        // along the row.
        const juce::Rectangle<int> frame = holder(i).getBounds().withX(juce::roundToInt(x));
        animateFrame(holder(i), frame, respaceMs);
        animateFrame(thumbnail(i), frame, respaceMs);
        animateFrame(linkView(i), linkView(i).getBounds().withX(frame.getX()), respaceMs);
        x += float(frame.getWidth());
    }
}

void LiveChainViewController::updateLinkViews()
{
    if (loadingPreset) return;
    for (const auto& link : linkViews)
        link->setLinkedSwitchIndex(-1);
    // Footswitches 0 to 3 use controls 20 to 23 and the pedal's switch 26. Only the first
    // association of a control counts, and a later index overwrites an earlier one: a section
    // bound to both 21 and 26 ends up showing 5.
    for (int i = 0; i <= LiveChainModelLinkView::pedalSwitchIndex; ++i)
    {
        const int cc =
            i == LiveChainModelLinkView::pedalSwitchIndex ? pedalSwitchControl : firstFootswitchControl + i;
        const std::vector<MidiAssociation> bound = core.midiManager().midiAssociationsForCC(cc);
        if (bound.empty()) continue;
        for (const auto& link : linkViews)
            if (link->tag() == index(bound.front().parameter.section)) link->setLinkedSwitchIndex(i);
    }
}

void LiveChainViewController::holderDragged(LiveChainModelHolder& slot, const PanRecogniser::Pan& pan)
{
    const int section = slot.tag();
    if (isRemovalFlick(section, pan) && delegate && delegate->liveChainCanRemoveModelInSlot(section))
    {
        // A flick the delegate allows but the core refuses is dropped here, not turned into a
        // drag. Only the event that begins the pan is held back; its later events go on to the
        // delegate.
        if (core.canModelBeRemovedFromSection(Section(section))) removeModel(section);
        return;
    }
    if (delegate) delegate->liveChainSlotDragged(section, pan);
}

bool LiveChainViewController::isRemovalFlick(int section, const PanRecogniser::Pan& pan)
{
    const float limit = idiom == Idiom::tablet ? tabletFlickSpeed : phoneFlickSpeed;
    // Upward speeds are negative: -150 is a flick on a phone but not on a tablet. The exact
    // comparison works because JUCE keeps alpha in 8 bits and returns full opacity as exactly 1.
    return pan.phase == PanRecogniser::Phase::began && pan.velocity.y < limit &&
           thumbnail(section).getAlpha() == 1.0f;
}

// The thumbnail flies up and fades out; then the section loses its MIDI associations and takes the empty
// effect, keeping its bypass state.
void LiveChainViewController::removeModel(int section)
{
    holder(section).showBorder(true);
    juce::ImageComponent& picture = thumbnail(section);
    animateView(picture, picture.getBounds().translated(0, -picture.getHeight()), 0.0f, respaceMs);
    // Waits as long as the animation lasts. If the strip is destroyed meanwhile, the safe pointer
    // is null and the section keeps its model.
    juce::Timer::callAfterDelay(respaceMs,
                                [self = SafePointer<LiveChainViewController>(this), section]
                                {
                                    if (!self) return;
                                    self->core.midiManager().deleteAssociations(section,
                                                                                Controllers::midiSource);
                                    self->core.selectModel(emptyEffectModel, Section(section), true);
                                });
}

void LiveChainViewController::highlightSection(int section)
{
    lastHighlightedSection = section;
    showHighlight(section);
}

void LiveChainViewController::stopHighlightingSection()
{
    lastHighlightedSection = -1;
    showHighlight(-1);
}

// The highlighted slot stays as it is and the others dim, the line more; -1 brings them all back.
void LiveChainViewController::showHighlight(int section)
{
    for (int i = 0; i < slotCount; ++i)
    {
        // Dimming the thumbnails also blocks removal flicks on them.
        const float alpha = section < 0 || i == section ? 1.0f : dimmedAlpha;
        animateAlpha(holder(i), alpha, highlightMs);
        animateAlpha(thumbnail(i), alpha, highlightMs);
        animateAlpha(linkView(i), alpha, highlightMs);
    }
    animateAlpha(chainLine, section < 0 ? 1.0f : dimmedLineAlpha, highlightMs);
}

NamedImage LiveChainViewController::imageForDraggedSection(int section)
{
    const std::optional<Section> where = sectionAt(section);
    // The tests run in this order so that the section is dereferenced only when it exists.
    if (!where || section == int(core.sectionWithDynamicIconPosition()) || !core.section(*where).isLoaded())
        return {};
    return QNUEViewUtils::snapshotOfView(thumbnail(section), 2.0f);
}
