#pragma once

#include "ui/kit/VNCoverFlowView.h"
#include "ui/main/carousel/CarouselDescription.h"
#include "ui/main/carousel/VNCarouselFooter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

// What feeds a carousel: the model a rig section holds and whether a model may be chosen for it now.
class VNCarouselSource
{
public:
    virtual ~VNCarouselSource() = default;
    virtual int modelIndexInSection(int section) = 0;
    virtual bool isModelEnabled(int model, int section) = 0;
};

// Who hears of the model the user chose.
class VNCarouselDelegate
{
public:
    virtual ~VNCarouselDelegate() = default;
    virtual void carouselModelSelected(int model, int section) = 0;
};

// The picker of a rig section's model: rows of covers that scroll sideways, one row per group of a carousel
// description file (Stomp, Amp, Cab, Mic or PostFx "CarouselsDescriptions"), each with its caption (the name
// of its front cover's model) and its logo, grouped by brand or by type as the footer bar chooses. A screen
// configures it from its file, rebuilds its rows and binds it to the section it edits; until then covers are
// neither refreshed nor enabled. A tap on an enabled cover selects that model alone and tells the delegate;
// on a disabled one the platform hears "disabledModelSelectedNotification". Main thread only.
class VNCarousel : public juce::Component, private VNCoverFlowViewDataSource, private VNCoverFlowViewDelegate
{
public:
    static constexpr int brandVisualization = VNCarouselFooter::brandTag;
    static constexpr int typeVisualization = VNCarouselFooter::typeTag;
    static constexpr int footerBarHeight = 30;
    static constexpr int rowCoverHeight = 100;
    static constexpr int rowCoverTop = 3;
    static constexpr int captionHeight = 20;
    static constexpr int captionRise = 30;
    static constexpr int logoLeft = 10;
    static constexpr int logoWidth = 90;
    static constexpr int logoHeight = 25;
    // How much taller than its row a selected row is scrolled into view.
    static constexpr int scrollSlack = 20;
    static constexpr const char* backgroundImageName = "CarouselBackground";

    VNCarousel();
    ~VNCarousel() override;

    VNCarouselSource* source = nullptr;
    VNCarouselDelegate* delegate = nullptr;
    int selectedModel = 0;
    int visualizationMode = brandVisualization;
    double carouselWidth = 320.0;
    double iconsDisplayRatio = 0.0;
    double thumbnailsShadowInset = 0.0;
    double thumbnailsShadowHeight = 15.0;
    double oneRowHeight = 124.0;
    juce::Point<float> thumbnailsSize{40.0f, 60.0f};
    juce::Point<float> selectionOffset;
    juce::BorderSize<int> carouselInsets;

    // Reads the description file of that name: the rows' models and logos, in the grouping chosen (the only one
    // the file has, the footer then hidden).
    void configureFromJson(const std::string& fileName);
    // Builds the rows anew from what was read.
    void rebuildViews();
    // Binds the carousel to a section (-1: none) and selects the section's model in the first row holding it,
    // scrolled into view.
    void setupForSection(int section, bool animated);
    void updateVisibleCovers();
    void deselectAllCovers();
    double getContentHeight() const;
    void setFooterBarVisible(bool visible);
    bool footerVisible() const { return footerShown; }
    void updateFooterBarVisibility();
    // Switches the grouping to the footer button's tag and shows the section's model again.
    void footerButtonPressed(int tag);

    void setThumbnailSize(juce::Point<float> size) { thumbnailsSize = size; }
    void setThumbnailSelectedLayerOffset(juce::Point<float> offset) { selectionOffset = offset; }
    void setThumbnailShadowInset(double inset) { thumbnailsShadowInset = inset; }
    void setThumbnailShadowHeight(double height) { thumbnailsShadowHeight = height; }

    // The position of the model in the first row holding it (x) and that row (y); (-1, 0) when none does.
    juce::Point<int> thumbnailAndFlowIndexesForModel(int model) const;
    // The model at a cover of a row; -1 outside them.
    int modelIndexForCover(int cover, int row) const;
    std::string modelNameForCover(int cover, int row) const;

    // The description file's models, and the name and the cover image of a model in it (empty when the file
    // lacks it); the file is read at each call.
    static std::vector<CarouselDescription::Model> modelsArrayForConfigFileName(const std::string& fileName);
    static std::string modelNameForModelIndex(int model, const std::string& fileName);
    static std::string thumbnailNameForModelIndex(int model, const std::string& fileName);

    int engineSectionIndex() const { return section; }
    const std::string& configFileName() const { return fileName; }
    const std::vector<std::vector<int>>& modelsData() const { return rowModels; }
    const std::vector<std::string>& logosImageNames() const { return rowLogos; }
    int rowCount() const { return int(flows.size()); }
    VNCoverFlowView& flow(int row) const { return *flows[size_t(row)]; }
    const juce::Label& caption(int row) const { return *labels[size_t(row)]; }
    const juce::ImageComponent& logo(int row) const { return *logos[size_t(row)]; }
    const VNCarouselFooter& footer() const { return footerView; }
    VNCarouselFooter& footer() { return footerView; }
    const juce::Viewport& scrollView() const { return viewport; }
    // The size the rows take in the scroll view, without its insets.
    juce::Rectangle<int> contentSize() const;

    void resized() override;

private:
    int numberOfCovers(VNCoverFlowView& row) override;
    std::unique_ptr<VNCoverView> coverViewAtIndex(VNCoverFlowView& row, int index) override;
    void updateCoverView(VNCoverView& cover, VNCoverFlowView& row, int index) override;
    void coverViewFrontCoverChanged(VNCoverView& cover, VNCoverFlowView& row) override;
    bool coverViewIsEnabled(VNCoverView& cover, VNCoverFlowView& row) override;
    void coverViewSelected(VNCoverView& cover, VNCoverFlowView& row) override;
    void disabledCoverViewTapped(VNCoverView& cover, VNCoverFlowView& row) override;

    int rowOf(const VNCoverFlowView& row) const;
    void clearRows();
    void addRow(int row);
    void scrollRowIntoView(int row, bool animated);

    bool footerShown = true;
    int footerHeight = footerBarHeight;
    int section = -1;
    std::string fileName;
    std::vector<std::vector<int>> rowModels;
    std::vector<std::string> rowLogos;
    juce::Viewport viewport;
    juce::Component content;
    VNCarouselFooter footerView;
    std::vector<std::unique_ptr<VNCoverFlowView>> flows;
    std::vector<std::unique_ptr<juce::ImageComponent>> flowsBackgrounds;
    std::vector<std::unique_ptr<juce::Label>> labels;
    std::vector<std::unique_ptr<juce::ImageComponent>> logos;
};
