/*
 * Shows the models of a description file as rows of covers in a vertically scrolling viewport,
 * with a footer that switches between grouping by brand and by type. Configuring fills only the
 * row data, rebuilding makes the views from it, and setting up for a section selects the current
 * model and scrolls to its row, so they are called in that order. The rows call back for their
 * covers and report taps; a row's index in the list of flows is the same as in the row data,
 * captions and logos, and ties them together.
 */
#include "ui/main/carousel/VNCarousel.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/kit/ImageStore.h"

#include <algorithm>

namespace
{
constexpr int animationMilliseconds = 200;
const juce::Colour captionColour = juce::Colours::lightgrey;

juce::Image imageNamed(const std::string& name)
{
    return ImageStore::shared().imageNamed(name).image;
}

// An image view that takes no mouse events, so that drags reach the rows under it.
std::unique_ptr<juce::ImageComponent> imageView(const std::string& name, juce::RectanglePlacement placement)
{
    auto view = std::make_unique<juce::ImageComponent>();
    view->setImage(imageNamed(name), placement);
    view->setInterceptsMouseClicks(false, false);
    return view;
}
// The model's entry in the description file; an empty one when the file lacks it.
CarouselDescription::Model entryOf(int model, const std::string& fileName)
{
    // The entry is returned by value because find points into this local description, which is
    // gone when the function returns.
    const CarouselDescription description = CarouselDescription::read(fileName);
    const CarouselDescription::Model* entry = description.find(model);
    return entry ? *entry : CarouselDescription::Model{};
}
} // namespace

VNCarousel::VNCarousel()
{
    // The false leaves ownership of content with the carousel, so the viewport does not delete it.
    viewport.setViewedComponent(&content, false);
    // Both scroll bars stay hidden, but vertical scrolling is still allowed without one.
    viewport.setScrollBarsShown(false, false, true, false);
    addAndMakeVisible(viewport);
    footerView.onButtonPressed = [this](int tag) { footerButtonPressed(tag); };
    addAndMakeVisible(footerView);
}

// The animator belongs to the desktop, not to the carousel, so a scroll still running on content
// is stopped here, where it stands, before the rows go.
VNCarousel::~VNCarousel()
{
    juce::Desktop::getInstance().getAnimator().cancelAnimation(&content, false);
    clearRows();
}

// Replaces the row data only; until rebuildViews runs, the views still belong to the old rows.
// With both groupings in the file the footer's mode decides; with one, that one is used and the
// footer is hidden, as there is nothing to switch; with none there are no rows.
void VNCarousel::configureFromJson(const std::string& name)
{
    fileName = name;
    rowModels.clear();
    rowLogos.clear();
    const CarouselDescription description = CarouselDescription::read(name);
    const auto& brand = description.brandVisualization;
    const auto& type = description.typeVisualization;
    const std::vector<CarouselDescription::Group>* chosen = nullptr;
    if (brand && type)
        chosen = visualizationMode == brandVisualization ? &*brand : &*type;
    else if (brand || type)
    {
        setFooterBarVisible(false);
        chosen = brand ? &*brand : &*type;
    }
    if (chosen == nullptr) return;
    for (const CarouselDescription::Group& group : *chosen)
    {
        rowModels.push_back(group.descriptions);
        rowLogos.push_back(group.logo);
    }
}

// Leaves rowModels and rowLogos alone, since rebuildViews makes the new views from them straight
// afterwards.
void VNCarousel::clearRows()
{
    flows.clear();
    flowsBackgrounds.clear();
    labels.clear();
    logos.clear();
}

void VNCarousel::rebuildViews()
{
    clearRows();
    for (int row = 0; row < int(rowModels.size()); ++row)
        addRow(row);
    // Loading waits until all rows exist, because the callbacks a row makes here look it up in
    // flows and write to labels, and addRow creates the label after the flow.
    for (const auto& flow : flows)
        flow->reloadData();
    const juce::Rectangle<int> rows = contentSize();
    content.setSize(carouselInsets.getLeftAndRight() + rows.getWidth(),
                    carouselInsets.getTopAndBottom() + rows.getHeight());
}

// A row's background, its cover flow over it, then its caption and logo over the flow's lower edge.
void VNCarousel::addRow(int row)
{
    const int h = int(oneRowHeight);
    const int w = int(carouselWidth);
    const int top = h * row;
    const juce::Point<int> inset{carouselInsets.getLeft(), carouselInsets.getTop()};

    auto& background = *flowsBackgrounds.emplace_back(imageView(backgroundImageName, juce::RectanglePlacement::stretchToFit));
    background.setBounds(juce::Rectangle<int>(0, top, w, h) + inset);
    content.addAndMakeVisible(background);

    auto& flow = *flows.emplace_back(std::make_unique<VNCoverFlowView>());
    flow.setBounds(juce::Rectangle<int>(0, top + rowCoverTop, w, rowCoverHeight) + inset);
    // The source and the cover settings must be in place before rebuildViews calls reloadData.
    flow.setDataSource(this);
    flow.setDelegate(this);
    flow.setCoverSize(thumbnailsSize);
    flow.setIconsDisplayRatio(iconsDisplayRatio);
    content.addAndMakeVisible(flow);

    auto& label = *labels.emplace_back(std::make_unique<juce::Label>());
    label.setBounds(juce::Rectangle<int>(0, top + h - captionRise, w, captionHeight) + inset);
    label.setColour(juce::Label::textColourId, captionColour);
    label.setJustificationType(juce::Justification::centred);
    label.setFont(juce::Font(14.0f, juce::Font::bold));
    label.setInterceptsMouseClicks(false, false);
    content.addAndMakeVisible(label);

    auto& logo = *logos.emplace_back(imageView(rowLogos[size_t(row)], juce::RectanglePlacement::centred));
    logo.setBounds(juce::Rectangle<int>(logoLeft, top + h - captionRise, logoWidth, logoHeight) + inset);
    content.addAndMakeVisible(logo);
}

juce::Rectangle<int> VNCarousel::contentSize() const
{
    return {int(carouselWidth), int(oneRowHeight * double(rowModels.size()))};
}

// Selects the model's cover in its row and clears the selection in the others. A model that no row
// lists comes back as cover -1 of row 0, so the first row is still brought into view. Section -1
// means none: it is stored and the rows stay as they are.
void VNCarousel::setupForSection(int newSection, bool animated)
{
    section = newSection;
    if (section == -1) return;
    const int model = source ? source->modelIndexInSection(section) : -1;
    const juce::Point<int> at = thumbnailAndFlowIndexesForModel(model);
    for (int row = 0; row < rowCount(); ++row)
    {
        if (row == at.y)
            flows[size_t(row)]->selectCoverIndex(at.x, animated);
        else
            flows[size_t(row)]->deselectLastSelected();
    }
    // With no rows at all the index is still 0, so it has to be checked before flows is accessed.
    if (at.y < rowCount())
    {
        scrollRowIntoView(at.y, animated);
        flows[size_t(at.y)]->setNeedsUpdateScrollPosition();
    }
    updateVisibleCovers();
}

// Scrolls no further than needed. With a view 200 high at the top and a row, slack included, from
// 180 to 330, the new top is 130. The upper edge is tested last, so a row taller than the view
// shows its top.
void VNCarousel::scrollRowIntoView(int row, bool animated)
{
    // A negative trim extends the frame downwards by the slack.
    const juce::Rectangle<int> frame = flows[size_t(row)]->getBounds().withTrimmedBottom(-scrollSlack);
    // A scroll still under way is stopped before the position is read; otherwise it would go on
    // moving content against the new one.
    juce::Desktop::getInstance().getAnimator().cancelAnimation(&content, false);
    const juce::Point<int> shown = viewport.getViewPosition();
    int top = shown.y;
    if (frame.getBottom() > top + viewport.getViewHeight()) top = frame.getBottom() - viewport.getViewHeight();
    if (frame.getY() < top) top = frame.getY();
    if (!animated)
    {
        viewport.setViewPosition(shown.x, top);
        return;
    }
    // The animation moves content itself and not the view position, so the limits are applied here
    // and the signs are reversed: a top of 130 puts content at y = -130. The max keeps the upper
    // limit of clamp from falling below 0 when the content is shorter than the view.
    const int bottomMost = std::max(0, content.getHeight() - viewport.getViewHeight());
    const juce::Point<int> target{-shown.x, -std::clamp(top, 0, bottomMost)};
    juce::Desktop::getInstance().getAnimator().animateComponent(&content, content.getBounds().withPosition(target),
                                                                1.0f, animationMilliseconds, false, 1.0, 1.0);
}

void VNCarousel::updateVisibleCovers()
{
    for (const auto& flow : flows)
        flow->updateVisibleCovers();
}

void VNCarousel::deselectAllCovers()
{
    for (const auto& flow : flows)
        flow->deselectLastSelected();
}

// Works from the row data, not from the views, so it is right as soon as the file is configured;
// the insets around the rows are not counted.
double VNCarousel::getContentHeight() const
{
    return double(rowModels.size()) * oneRowHeight + (footerShown ? double(footerHeight) : 0.0);
}

void VNCarousel::setFooterBarVisible(bool visible)
{
    footerShown = visible;
    updateFooterBarVisibility();
}

void VNCarousel::updateFooterBarVisibility()
{
    // Set before resized, which cuts this height off the bottom for the footer.
    footerHeight = footerShown ? footerBarHeight : 0;
    footerView.setVisible(footerShown);
    resized();
}

// The mode must change before the file is read again, as it decides the grouping. The rebuilt rows
// start without a selection, so the section is set up once more at the end.
void VNCarousel::footerButtonPressed(int tag)
{
    footerView.selectButton(tag);
    visualizationMode = tag;
    configureFromJson(fileName);
    rebuildViews();
    setupForSection(section, false);
}

// Returns the cover as x and the row as y. With rows {4, 7} and {2, 9}, model 9 gives {1, 1}; a
// model listed in several rows gives the first of them.
juce::Point<int> VNCarousel::thumbnailAndFlowIndexesForModel(int model) const
{
    for (size_t row = 0; row < rowModels.size(); ++row)
    {
        const auto& models = rowModels[row];
        if (const auto found = std::find(models.begin(), models.end(), model); found != models.end())
            return {int(found - models.begin()), int(row)};
    }
    return {-1, 0};
}

// The reverse of thumbnailAndFlowIndexesForModel: with rows {4, 7} and {2, 9}, cover 1 of row 1
// gives 9. A cover or row out of range gives -1, so callers may pass on the -1 of rowOf.
int VNCarousel::modelIndexForCover(int cover, int row) const
{
    if (row < 0 || row >= int(rowModels.size())) return -1;
    const auto& models = rowModels[size_t(row)];
    return cover >= 0 && cover < int(models.size()) ? models[size_t(cover)] : -1;
}

std::string VNCarousel::modelNameForCover(int cover, int row) const
{
    return modelNameForModelIndex(modelIndexForCover(cover, row), fileName);
}

std::vector<CarouselDescription::Model> VNCarousel::modelsArrayForConfigFileName(const std::string& name)
{
    return CarouselDescription::read(name).models;
}

std::string VNCarousel::modelNameForModelIndex(int model, const std::string& name)
{
    return entryOf(model, name).name;
}

std::string VNCarousel::thumbnailNameForModelIndex(int model, const std::string& name)
{
    return entryOf(model, name).thumbnailName;
}

// Every row keeps the carousel's width; a row whose width changed shows the section's model again.
void VNCarousel::resized()
{
    juce::Rectangle<int> area = getLocalBounds();
    footerView.setBounds(area.removeFromBottom(footerHeight));
    viewport.setBounds(area);
    bool widthChanged = false;
    for (const auto& flow : flows)
    {
        // Compared before setSize overwrites the old width.
        widthChanged = widthChanged || flow->getWidth() != int(carouselWidth);
        flow->setSize(int(carouselWidth), rowCoverHeight);
    }
    if (widthChanged) setupForSection(section, false);
}

int VNCarousel::numberOfCovers(VNCoverFlowView& row)
{
    const int r = rowOf(row);
    return r < 0 ? 0 : int(rowModels[size_t(r)].size());
}

// Gives the cover its look only; its image and disabled state come from updateCoverView.
std::unique_ptr<VNCoverView> VNCarousel::coverViewAtIndex(VNCoverFlowView&, int index)
{
    auto cover = std::make_unique<VNCoverView>(index);
    cover->setBackgroundColour(juce::Colours::transparentBlack);
    cover->setSelectedLayerOffset(selectionOffset);
    cover->setShadowWidthInset(float(thumbnailsShadowInset));
    cover->setShadowHeight(float(thumbnailsShadowHeight));
    return cover;
}

void VNCarousel::updateCoverView(VNCoverView& cover, VNCoverFlowView& row, int index)
{
    // Without a source or a section it cannot be told which models are enabled, so the cover is
    // left as it is.
    if (source == nullptr || section == -1) return;
    const int model = modelIndexForCover(index, rowOf(row));
    const std::string thumbnail = thumbnailNameForModelIndex(model, fileName);
    // A model without a thumbnail name keeps the image the cover already has.
    if (!thumbnail.empty()) cover.setImage(ImageStore::shared().imageNamed(thumbnail));
    cover.setDisabled(!source->isModelEnabled(model, section));
}

void VNCarousel::coverViewFrontCoverChanged(VNCoverView& cover, VNCoverFlowView& row)
{
    const int r = rowOf(row);
    if (r >= 0 && r < int(labels.size()))
        labels[size_t(r)]->setText(modelNameForCover(cover.index(), r), juce::dontSendNotification);
}

// Without a section no cover is enabled; with a section but no source every cover is.
bool VNCarousel::coverViewIsEnabled(VNCoverView& cover, VNCoverFlowView& row)
{
    if (section == -1) return false;
    return source == nullptr || source->isModelEnabled(modelIndexForCover(cover.index(), rowOf(row)), section);
}

void VNCarousel::coverViewSelected(VNCoverView& cover, VNCoverFlowView& row)
{
    // Each row handles its own selection, so the others are cleared here to leave a single
    // selected cover in the carousel.
    for (const auto& flow : flows)
        if (flow.get() != &row) flow->deselectLastSelected();
    // Stored before the delegate is told, so it is already current if that call leads back into
    // the carousel.
    selectedModel = modelIndexForCover(cover.index(), rowOf(row));
    if (delegate) delegate->carouselModelSelected(selectedModel, section);
}

// A tap on a disabled cover changes no selection and does not reach the delegate; it is posted as
// a notification with the section and the model.
void VNCarousel::disabledCoverViewTapped(VNCoverView& cover, VNCoverFlowView& row)
{
    namespace names = Platform::Notifications;
    Platform::NotificationCenter::shared().post(
        names::Carousel::disabledModelSelected,
        Platform::NotificationInfo()
            .set(names::Carousel::slotIndex, int64_t(section))
            .set(names::Carousel::modelIndex, int64_t(modelIndexForCover(cover.index(), rowOf(row)))));
}

// Finds the row by the view's address; -1 for a view that is not, or no longer, in flows.
int VNCarousel::rowOf(const VNCoverFlowView& row) const
{
    for (size_t r = 0; r < flows.size(); ++r)
        if (flows[r].get() == &row) return int(r);
    return -1;
}
