// The studio manager's project list and persistence: projects are the ".daw" files of the Documents
// folder's subfolders.
#include "daw/Engine.h"
#include "daw/Project.h"
#include "daw/ProjectPaths.h"
#include "daw/ProjectSaver.h"
#include "platform/services/AppFolders.h"
#include "platform/services/UserDefaults.h"
#include "ui/kit/QNUEAlertController.h"
#include "ui/studio/initializer/StudioProjectInitializer.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/manager/UndoManagerListener.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <tuple>

namespace fs = std::filesystem;

namespace
{
// A name from the user as JUCE text; a name holding a NUL character gives an empty text, which no
// operation accepts.
juce::String toJuce(const std::string& text)
{
    return text.find('\0') == std::string::npos ? juce::String::fromUTF8(text.c_str()) : juce::String();
}

std::string toStd(const juce::File& file)
{
    return file.getFullPathName().toStdString();
}

// Writes the document to its own file and clears its changed flag; on failure, when asked, tells the user
// what went wrong, as the document layer does.
bool saveDocument(QN::DAW::Project& project, bool showMessageOnFailure)
{
    const auto result = QN::DAW::saveToDocumentFile(project);
    if (result.wasOk()) return true;
    if (showMessageOnFailure)
        QNUEAlertController::presentAlertControllerWithTitle(
            "Error writing to file...",
            "An error occurred while trying to save \"" + project.getDocumentTitle().toStdString() +
                "\" to the file: " + toStd(project.getFile()) + "\n\n" + result.getErrorMessage().toStdString(),
            {QNUEAlertAction::actionWithTitle("OK", 1)});
    return false;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// For a name that holds "Untitled " followed by digits, the first run of digits anywhere in it; none for
// other names and for numbers too large to count on from.
std::optional<int64_t> untitledNumber(const std::string& name)
{
    static const std::string untitled = "Untitled ";
    bool numbered = false;
    for (size_t at = name.find(untitled); at != std::string::npos && !numbered; at = name.find(untitled, at + 1))
        numbered = at + untitled.size() < name.size() && isDigit(name[at + untitled.size()]);
    if (!numbered) return std::nullopt;
    const auto first = std::find_if(name.begin(), name.end(), isDigit);
    const auto last = std::find_if_not(first, name.end(), isDigit);
    int64_t value = 0;
    const char* digits = name.data() + (first - name.begin());
    if (std::from_chars(digits, digits + (last - first), value).ec != std::errc() || value == INT64_MAX)
        return std::nullopt;
    return value;
}

// The entry at a list position; none for a position outside the list, which every operation ignores.
std::optional<ProjectClass> entryAt(const std::vector<ProjectClass>& list, int32_t index)
{
    if (index < 0 || size_t(index) >= list.size()) return std::nullopt;
    return list[size_t(index)];
}
} // namespace

std::string StudioManager::projectsFolder() const
{
    return Platform::currentAppFolders().documents;
}

void StudioManager::updateProjectsList()
{
    auto& list = current.projects;
    list.clear();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(projectsFolder(), error))
    {
        if (!entry.is_directory(error)) continue;
        for (const auto& file : fs::directory_iterator(entry.path(), error))
            if (file.path().extension() == projectExtension)
                list.push_back({entry.path().string(), file.path().stem().string()});
    }
    // Case-insensitive by name; the same names in the order of their folders, so that the order is stable.
    std::sort(list.begin(), list.end(), [](const ProjectClass& a, const ProjectClass& b) {
        const int order = toJuce(a.name).compareIgnoreCase(toJuce(b.name));
        return order != 0 ? order < 0 : std::tie(a.name, a.directory) < std::tie(b.name, b.directory);
    });
}

std::vector<std::string> StudioManager::getProjectsNames() const
{
    std::vector<std::string> names;
    for (const auto& project : current.projects)
        names.push_back(project.name);
    return names;
}

int32_t StudioManager::indexOfProjectNamed(const std::string& name) const
{
    const auto found = std::find_if(current.projects.begin(), current.projects.end(),
                                    [&](const ProjectClass& project) { return project.name == name; });
    return found == current.projects.end() ? -1 : int32_t(found - current.projects.begin());
}

std::string StudioManager::getProjectWorkingDirectory(int32_t index) const
{
    const auto project = entryAt(current.projects, index);
    return project ? project->directory : std::string();
}

std::string StudioManager::newProjectName() const
{
    int64_t highest = 0;
    for (const auto& name : getProjectsNames())
        if (const auto number = untitledNumber(name)) highest = std::max(highest, *number);
    return "Untitled " + std::to_string(highest + 1);
}

bool StudioManager::newProject(const std::string& name)
{
    const auto folder = QN::DAW::freeChildFile(juce::File(projectsFolder()), toJuce(name), {});
    const auto fileName = juce::File::createLegalFileName(toJuce(name));
    const auto file = QN::DAW::fileInFolder(folder, fileName + projectExtension);
    if (fileName.isEmpty() || file == juce::File() || !folder.createDirectory()) return false;
    {
        // Written only: the project is read back into a document of its own when it is loaded.
        QN::DAW::Project created(file, projectExtension);
        created.setFile(file);
        created.setName(toJuce(name));
        if (links.projectInitializer != nullptr) links.projectInitializer->initialiseProject(created);
        if (!saveDocument(created, true))
        {
            folder.deleteRecursively();
            return false;
        }
    }
    updateProjectsList();
    if (const int32_t index = indexOfProjectNamed(name); index >= 0) loadProject(index);
    return true;
}

bool StudioManager::loadProject(int32_t index)
{
    const auto project = entryAt(current.projects, index);
    if (!project) return false;
    const fs::path path = fs::path(project->directory) / (project->name + projectExtension);
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return false;
    auto next = std::make_unique<QN::DAW::Project>(juce::File(path.string()), projectExtension);
    if (links.projectInitializer != nullptr) links.projectInitializer->performConversions(*next);
    setCurrentDocument(std::move(next));
    current.workingDirectory = project->directory;
    current.projectName = project->name;
    updateTransportSettings();
    updateDspWrappers();
    // The monitoring settings reach the tracks.
    monitorSettingNotificationObserver();
    noFeedbackSettingNotificationObserver();
    monitorDuringPlaybakSettingNotificationObserver();
    updateProjectDuration();
    if (!isMultiInputMode()) convertProjectFromMultiToSignleChannel();
    // The live rig takes the real-time track's preset.
    loadPresetForTrack(realTimeAudioTrack());
    defaults.set(lastRecorderDocumentKey, project->name);
    defaults.synchronize();
    return true;
}

void StudioManager::loadLastProjectOrCreateNew()
{
    const auto last = defaults.stringForKey(lastRecorderDocumentKey);
    if (!last.empty() && loadProject(indexOfProjectNamed(last))) return;
    newProject(newProjectName());
}

bool StudioManager::isProjectLoaded() const
{
    return QN::DAW::Engine::getInstance()->getProject() != nullptr;
}

void StudioManager::closeProject()
{
    setCurrentDocument(nullptr);
    current.workingDirectory.clear();
    current.projectName.clear();
}

// The engine moves to the next document (or none) before the one it played is deleted.
void StudioManager::setCurrentDocument(std::unique_ptr<QN::DAW::Project> next)
{
    auto* engine = QN::DAW::Engine::getInstance();
    engine->setProject(next.get());
    if (next == nullptr) engine->clearNodes();
    else next->getUndoManager()->addChangeListener(undoListener.get());
    document = std::move(next);
}

void StudioManager::saveProject()
{
    if (!isProjectLoaded() || document == nullptr) return;
    savePresetForRealTimeTrack();
    saveDocument(*document, false);
}

void StudioManager::saveTick()
{
    if (isProjectLoaded() && !isFreeezing()) saveProject();
}

void StudioManager::deleteProject(int32_t index)
{
    const auto project = entryAt(current.projects, index);
    if (!project) return;
    if (current.workingDirectory == project->directory) closeProject();
    std::error_code error;
    fs::remove_all(project->directory, error);
    updateProjectsList();
}

bool StudioManager::renameProject(int32_t index, const std::string& newName)
{
    const auto project = entryAt(current.projects, index);
    const auto folder = QN::DAW::fileInFolder(juce::File(projectsFolder()), toJuce(newName));
    const auto to = QN::DAW::fileInFolder(folder, toJuce(newName) + projectExtension);
    if (!project || to == juce::File()) return false;
    closeProject();
    std::error_code error;
    // Neither move replaces what is there already.
    if (folder.exists()) return false;
    fs::rename(project->directory, toStd(folder), error);
    if (error) return false;
    const fs::path from = fs::path(toStd(folder)) / (project->name + projectExtension);
    if (from != fs::path(toStd(to)))
    {
        if (to.exists()) return false;
        fs::rename(from, toStd(to), error);
        if (error) return false;
    }
    updateProjectsList();
    loadProject(indexOfProjectNamed(newName));
    return true;
}

bool StudioManager::renameCurrentProject(const std::string& newName)
{
    const int32_t index = current.projectName.empty() ? -1 : indexOfProjectNamed(current.projectName);
    return index >= 0 && renameProject(index, newName);
}

bool StudioManager::duplicateProject(int32_t index)
{
    const auto project = entryAt(current.projects, index);
    if (!project) return false;
    const std::string copyName = project->name + " Copy";
    const auto folder = QN::DAW::fileInFolder(juce::File(projectsFolder()), toJuce(copyName));
    if (folder == juce::File() || folder.exists()) return false;
    const fs::path copy = toStd(folder);
    std::error_code error;
    fs::copy(project->directory, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (!error) fs::rename(copy / (project->name + projectExtension), copy / (copyName + projectExtension), error);
    if (error)
    {
        // The copy was made here and now: a half-made one goes again.
        fs::remove_all(copy, error);
        return false;
    }
    updateProjectsList();
    return true;
}
