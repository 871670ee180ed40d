/*
 * Shows the projects as a grid of tiles and turns taps into calls on the studio manager.
 * reloadData rebuilds the tiles from the manager's list, and a tile's index is the project's index
 * in that list, so renaming, deleting and cloning reload afterwards. Opening a project saves the
 * current one, loads the other and posts projectLoading, with projectLoaded following from a
 * one-shot timer. New names pass through openPanel, which checks them before the manager is asked.
 */
#include "ui/studio/screens/projects/ProjectsViewController.h"

#include "app/core/ProductInformation.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/QNUEAlertController.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/projects/ProjectNameCheck.h"

#include <filesystem>

namespace names = Platform::Notifications;

namespace
{
constexpr const char* nameMessage = "Enter a name for this project.";
constexpr int barHeight = 50;

void post(Platform::NotificationName name)
{
    Platform::NotificationCenter::shared().post(name);
}

// The project's snapshot when its folder holds one, else the default picture of the device class.
juce::Image pictureOf(const std::string& folder, Idiom idiom)
{
    const juce::File snapshot = juce::File(folder).getChildFile("Screenshot.png");
    // A snapshot that exists but cannot be decoded falls through to the default picture as well.
    if (snapshot.existsAsFile())
        if (auto image = juce::ImageFileFormat::loadFrom(snapshot); image.isValid()) return image;
    return ImageStore::shared()
        .imageNamed(idiom == Idiom::tablet ? "Projects_DefaultProjectScreenshot_iPad"
                                           : "Projects_DefaultProjectScreenshot")
        .image;
}
} // namespace

// ---- the tile -----------------------------------------------------------------------------------

ProjectsViewCell::ProjectsViewCell(int itemIndex, const std::string& name, juce::Image picture, bool editMode)
    : tag(itemIndex), screenshot(std::move(picture))
{
    label.setText(name, juce::dontSendNotification);
    label.setJustificationType(juce::Justification::centred);
    label.setColour(juce::Label::textColourId, juce::Colours::white);
    // Lets a tap on the name reach the tile itself.
    label.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(label);
    addChildComponent(remove);
    remove.setVisible(editMode);
    addAndMakeVisible(rename);
}

void ProjectsViewCell::setSelected(bool on)
{
    selected = on;
    label.setColour(juce::Label::textColourId, on ? juce::Colour(0xffffd21a) : juce::Colours::white);
    repaint();
}

void ProjectsViewCell::paint(juce::Graphics& g)
{
    if (selected) g.fillAll(juce::Colours::white.withAlpha(0.3f));
    // The picture ends 24 points above the bottom edge, clear of the 20-point label.
    const auto area = getLocalBounds().reduced(6).withTrimmedBottom(18).toFloat();
    if (screenshot.isValid()) g.drawImage(screenshot, area, juce::RectanglePlacement::centred);
}

void ProjectsViewCell::resized()
{
    label.setBounds(getLocalBounds().removeFromBottom(20));
    remove.setBounds(0, 0, 26, 26);
    rename.setBounds(getWidth() - 26, 0, 26, 26);
}

void ProjectsViewCell::mouseUp(const juce::MouseEvent& event)
{
    // JUCE sends the release to the component where the press began, so a finger dragged off the
    // tile arrives here too; the bounds test keeps that from counting as a tap.
    if (onTap && getLocalBounds().contains(event.getPosition())) onTap();
}

// ---- the screen ---------------------------------------------------------------------------------

ProjectsViewController::ProjectsViewController(Idiom layoutIdiom) : idiom(layoutIdiom)
{
    setComponentID("ProjectsViewController");
    title.setText(appName(), juce::dontSendNotification);
    title.setJustificationType(juce::Justification::centred);
    title.setColour(juce::Label::textColourId, juce::Colours::white);
    title.setFont(juce::Font(20.0f, juce::Font::bold));
    addAndMakeVisible(title);
    add.onClick = [this] { addPressed(); };
    edit.onClick = [this] { editPressed(); };
    clone.onClick = [this] { clonePressed(); };
    share.onClick = [this] { sharePressed(); };
    addAndMakeVisible(add);
    addAndMakeVisible(edit);
    addChildComponent(clone);
    addChildComponent(share);
    // False leaves the ownership of the grid with this class instead of the viewport.
    collection.setViewedComponent(&grid, false);
    collection.setScrollBarsShown(true, false);
    addAndMakeVisible(collection);
    exporter.setExportType(ProjectExporter::Type::share);
    updateButtons();
}

ProjectsViewController::~ProjectsViewController() = default;

StudioManager* ProjectsViewController::manager() const
{
    return StudioManager::shared();
}

std::string ProjectsViewController::appName() const
{
    return ProductInformation::appName().value_or("Vantor");
}

void ProjectsViewController::viewWillAppear()
{
    selectCurrentProject();
    if (manager()) manager()->saveProject();
}

void ProjectsViewController::selectCurrentProject()
{
    reloadData();
    if (manager() == nullptr) return;
    const int current = manager()->indexOfProjectNamed(manager()->state().projectName);
    // False only marks the tile: the project is already the current one, so it must not be saved
    // and loaded again.
    if (current >= 0) didSelectItem(current, false);
}

void ProjectsViewController::reloadData()
{
    tiles.clear();
    // Has to go with the tiles: didSelectItem checks its argument but not this index, and a stale
    // one could reach past the end of the new list.
    selected = -1;
    if (manager() == nullptr) return;
    const std::vector<std::string> names = manager()->getProjectsNames();
    for (int i = 0; i < int(names.size()); ++i)
    {
        auto cell = std::make_unique<ProjectsViewCell>(i, names[size_t(i)],
                                                       pictureOf(manager()->getProjectWorkingDirectory(i), idiom),
                                                       editing);
        // The callbacks hold the index by value, which is right only as long as the manager's list
        // stays as it was read here.
        cell->onTap = [this, i] { didSelectItem(i); };
        cell->deleteButton().onClick = [this, i] { deletePressed(i); };
        cell->renameButton().onClick = [this, i] { renamePressed(i); };
        grid.addAndMakeVisible(*cell);
        tiles.push_back(std::move(cell));
    }
    layoutTiles();
    updateButtons();
}

void ProjectsViewController::didSelectItem(int index)
{
    didSelectItem(index, true);
}

void ProjectsViewController::didSelectItem(int index, bool opens)
{
    if (index < 0 || index >= int(tiles.size())) return;
    // Clears the former tile, so at most one is marked. Tapping the marked tile again skips this
    // but still reopens its project.
    if (selected >= 0 && selected != index) tiles[size_t(selected)]->setSelected(false);
    selected = index;
    tiles[size_t(index)]->setSelected(true);
    if (opens && manager())
    {
        // Saving comes first, while the project being left is still the loaded one.
        manager()->saveProject();
        manager()->loadProject(index);
        post(names::Studio::projectLoading);
        // In edit mode a tap still loads the project, but no projectLoaded is scheduled from here.
        if (!editing) scheduleLoadedNotification();
    }
    updateButtons();
}

void ProjectsViewController::didDeselectItem(int index)
{
    if (index < 0 || index >= int(tiles.size())) return;
    tiles[size_t(index)]->setSelected(false);
    // Deselecting some other tile leaves the current selection alone, which lets editPressed run
    // this over all tiles.
    if (selected == index) selected = -1;
    updateButtons();
}

void ProjectsViewController::updateButtons()
{
    clone.setEnabled(selected >= 0);
    share.setEnabled(selected >= 0);
}

void ProjectsViewController::editPressed()
{
    // The button's selected state is the switch, so each call flips the mode; deletePressed relies
    // on this to leave it.
    edit.setSelected(!edit.isSelected());
    editing = edit.isSelected();
    for (int i = 0; i < int(tiles.size()); ++i)
        didDeselectItem(i);
    add.setVisible(!editing);
    share.setVisible(editing);
    clone.setVisible(editing);
    title.setText(editing ? editTitle : appName(), juce::dontSendNotification);
    // Tiles take the edit flag only when built, so showing or hiding their delete buttons needs
    // new ones. Nothing is selected afterwards, and clone and share stay disabled until a tile is
    // tapped.
    reloadData();
}

// A name panel; Save runs the name check, and a refused name offers the same panel again.
void ProjectsViewController::openPanel(const std::string& heading, const std::string& prefill,
                                       std::function<void(const std::string&)> accepted, std::function<void()> again)
{
    // The former panel is parked rather than destroyed, so it lives until the next call even if
    // this one was reached from its own Save callback.
    closedPanel = std::move(panel);
    panel = std::make_unique<NamePanel>(
        heading, nameMessage, prefill,
        [this, accepted = std::move(accepted), again = std::move(again)](const std::string& name) {
            // The names are read when Save is pressed, not when the panel opens, so the check sees
            // the list of that moment.
            switch (checkProjectName(name, manager() ? manager()->getProjectsNames() : std::vector<std::string>{}))
            {
            // An empty name ends the matter silently: nothing is created or renamed, and no alert
            // appears.
            case ProjectNameVerdict::empty: return;
            case ProjectNameVerdict::accepted: return accepted(name);
            case ProjectNameVerdict::taken:
                // Ok runs the caller's function again, so the new panel starts from the usual
                // prefill and not from the refused name. Cancel has no handler and ends the
                // attempt.
                QNUEAlertController::presentAlertControllerWithTitle(
                    "Name already in use", "Please enter a different name.",
                    {QNUEAlertAction::actionWithTitle("Cancel", 1), QNUEAlertAction::actionWithTitle("Ok", 0, again)});
            }
        });
    panel->setBounds(getLocalBounds());
    addAndMakeVisible(*panel);
}

NamePanel* ProjectsViewController::namePanel() const
{
    // A used panel is only hidden and still held, so its visibility tells whether one is open.
    return panel && panel->isVisible() ? panel.get() : nullptr;
}

void ProjectsViewController::addPressed()
{
    if (manager() == nullptr) return;
    openPanel("New project", manager()->newProjectName(),
              [this](const std::string& name) {
                  // When the manager refuses, neither notification goes out.
                  if (!manager()->newProject(name)) return;
                  post(names::Studio::projectLoading);
                  scheduleLoadedNotification();
              },
              [this] { addPressed(); });
}

void ProjectsViewController::renamePressed(int index)
{
    // Kept in a member because the panel may be offered again after a refused name and must still
    // mean the same project.
    renamingProjectIndex = index;
    displayRenamePanel();
}

void ProjectsViewController::displayRenamePanel()
{
    if (manager() == nullptr) return;
    const std::vector<std::string> names = manager()->getProjectsNames();
    // The list is read afresh each time, so an index that no longer fits opens no panel.
    if (renamingProjectIndex < 0 || renamingProjectIndex >= int(names.size())) return;
    openPanel("Rename project", names[size_t(renamingProjectIndex)],
              [this](const std::string& name) {
                  if (!manager()->renameProject(renamingProjectIndex, name)) return;
                  post(names::Studio::projectLoading);
                  reloadData();
              },
              [this] { displayRenamePanel(); });
}

void ProjectsViewController::deletePressed(int index)
{
    if (manager() == nullptr) return;
    manager()->deleteProject(index);
    // A shorter list makes the indexes held by the tiles stale, so they are rebuilt at once.
    reloadData();
    // Without projects there is nothing left to edit. The test of the flag matters because
    // editPressed toggles and would otherwise switch the mode on.
    if (tiles.empty() && editing) editPressed();
}

void ProjectsViewController::clonePressed()
{
    cloneSelectedProject();
}

void ProjectsViewController::cloneSelectedProject()
{
    if (selected < 0 || manager() == nullptr) return;
    // The reload drops the selection, so a second clone needs another tap on a tile.
    if (manager()->duplicateProject(selected)) reloadData();
}

void ProjectsViewController::sharePressed()
{
    if (selected >= 0) displayExportSheet();
}

void ProjectsViewController::displayExportSheet()
{
    exporter.setExportType(ProjectExporter::Type::share);
    exporter.doExport();
}

void ProjectsViewController::scheduleLoadedNotification()
{
    loaded.start(loadedDelayMs, [this] { postLoadedNotification(); });
}

void ProjectsViewController::postLoadedNotification()
{
    post(names::Studio::projectLoaded);
}

juce::Rectangle<int> ProjectsViewController::itemFrame(int index) const
{
    const int top = idiom == Idiom::tablet ? tabletInset : phoneInset;
    // Never less than one tile's width, which also covers a collection that has no size yet.
    const int usable = std::max(ProjectsViewCell::width, collection.getWidth() - 2 * sideInset);
    // The last column needs no gap after it, so one spacing is added before dividing. If tiles
    // were 100 wide with gaps of 10, 430 usable points would give 440 / 110 = 4 columns, and item
    // 6 would land in column 2 of row 1, counted from 0.
    const int columns = std::max(1, (usable + spacing) / (ProjectsViewCell::width + spacing));
    const int column = index % columns, row = index / columns;
    return {sideInset + column * (ProjectsViewCell::width + spacing), top + row * (ProjectsViewCell::height + spacing),
            ProjectsViewCell::width, ProjectsViewCell::height};
}

void ProjectsViewController::layoutTiles()
{
    for (int i = 0; i < int(tiles.size()); ++i)
        tiles[size_t(i)]->setBounds(itemFrame(i));
    // Rows fill in order, so the last tile also marks the lowest edge; the same inset as at the
    // top is added below it.
    const int bottom = tiles.empty() ? 0 : itemFrame(int(tiles.size()) - 1).getBottom();
    grid.setSize(collection.getMaximumVisibleWidth(), bottom + (idiom == Idiom::tablet ? tabletInset : phoneInset));
}

void ProjectsViewController::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff151719));
    g.setColour(juce::Colour(0xff24282c));
    g.fillRect(getLocalBounds().removeFromTop(barHeight));
}

void ProjectsViewController::resized()
{
    auto area = getLocalBounds();
    auto bar = area.removeFromTop(barHeight);
    // Each call cuts its strip off what is left of the bar, so the order sets the places: edit and
    // add lie outermost, clone and share inside them, and the title takes the rest.
    edit.setBounds(bar.removeFromLeft(barHeight).reduced(6));
    clone.setBounds(bar.removeFromLeft(barHeight).reduced(6));
    add.setBounds(bar.removeFromRight(barHeight).reduced(6));
    share.setBounds(bar.removeFromRight(barHeight).reduced(6));
    title.setBounds(bar);
    collection.setBounds(area);
    // Has to follow the collection's new bounds, since the number of columns comes from its width.
    layoutTiles();
    if (panel) panel->setBounds(getLocalBounds());
}
