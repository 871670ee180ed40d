#pragma once

#include "ui/kit/Idiom.h"
#include "ui/kit/OneShotTimer.h"
#include "ui/studio/screens/main/StudioBarButton.h"
#include "ui/studio/screens/main/ProjectExporter.h"
#include "ui/kit/NamePanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

class StudioManager;

// One tile of the projects screen: the project's picture (its snapshot, else the default picture of the
// device class), its name, a rename button and, in edit mode, a delete button. A tap on the tile reaches
// `onTap`. Main thread only.
class ProjectsViewCell final : public juce::Component
{
public:
    static constexpr int width = 120, height = 90;

    ProjectsViewCell(int index, const std::string& name, juce::Image picture, bool editMode);

    int index() const { return tag; }
    std::string name() const { return label.getText().toStdString(); }
    bool isSelected() const { return selected; }
    void setSelected(bool on);
    SectionButton& deleteButton() { return remove; }
    SectionButton& renameButton() { return rename; }
    const juce::Image& picture() const { return screenshot; }

    std::function<void()> onTap;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    int tag;
    juce::Image screenshot;
    juce::Label label;
    SectionButton remove{"Projects_DeleteButton", 0}, rename{"Projects_RenameButton", 0};
    bool selected = false;
};

// The studio's project browser: a grid of tiles, one per project folder in the studio manager's order,
// with its snapshot and name. A tap opens the project; the add button makes a new one; edit mode lets the
// user rename, delete, clone and share projects. Every project operation goes through the studio manager;
// project switches are announced with "projectLoadingNotification" and, 0.4 s later, "projectLoadedNotification".
// Main thread only.
class ProjectsViewController final : public juce::Component
{
public:
    static constexpr int loadedDelayMs = 400;
    static constexpr int phoneInset = 10, tabletInset = 30, sideInset = 30, spacing = 10;
    static constexpr const char* editTitle = "Select a Song";

    explicit ProjectsViewController(Idiom idiom);
    ~ProjectsViewController() override;

    void viewWillAppear();
    void selectCurrentProject();
    void reloadData();

    // Actions, as the buttons send them.
    void addPressed();
    void editPressed();
    void clonePressed();
    void sharePressed();
    void deletePressed(int index);
    void renamePressed(int index);
    void didSelectItem(int index);
    void didDeselectItem(int index);
    void updateButtons();

    bool editMode() const { return editing; }
    int selectedItem() const { return selected; }
    std::string titleText() const { return title.getText().toStdString(); }
    const std::vector<std::unique_ptr<ProjectsViewCell>>& cells() const { return tiles; }
    SectionButton& addButton() { return add; }
    SectionButton& editButton() { return edit; }
    SectionButton& cloneButton() { return clone; }
    SectionButton& shareButton() { return share; }
    // The name panel open now, or null.
    NamePanel* namePanel() const;
    ProjectExporter& projectExporter() { return exporter; }
    // Where a tile stands in the grid.
    juce::Rectangle<int> itemFrame(int index) const;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    StudioManager* manager() const;
    std::string appName() const;
    // Selects the tile; a tap also opens its project.
    void didSelectItem(int index, bool opens);
    void displayRenamePanel();
    void cloneSelectedProject();
    void displayExportSheet();
    void postLoadedNotification();
    void scheduleLoadedNotification();
    void openPanel(const std::string& heading, const std::string& prefill,
                   std::function<void(const std::string&)> accepted, std::function<void()> again);
    void layoutTiles();

    const Idiom idiom;
    juce::Label title;
    StudioBarButton add{"Projects_AddButton", 0}, edit{"Projects_EditButton", 0}, clone{"Projects_CloneButton", 0},
        share{"Projects_ShareButton", 0};
    juce::Viewport collection;
    juce::Component grid;
    std::vector<std::unique_ptr<ProjectsViewCell>> tiles;
    std::unique_ptr<NamePanel> panel, closedPanel;
    ProjectExporter exporter;
    OneShotTimer loaded;
    bool editing = false;
    int selected = -1;
    int renamingProjectIndex = -1;
};
