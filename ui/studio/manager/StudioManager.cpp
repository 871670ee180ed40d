/*
 * Creates, shares and destroys the one studio manager, and ties its save timer and the engine's
 * project to its lifetime. Construction registers the grid default, reads the project list, starts
 * the repeating save, then hands the engine the nodes factory and updates the processing wrappers
 * if those connections were given.
 */
#include "ui/studio/manager/StudioManager.h"

#include "daw/Engine.h"
#include "daw/Project.h"
#include "daw/studio/StudioCustomNodesFactory.h"
#include "platform/base/NotificationCenter.h"
#include "platform/services/UserDefaults.h"
#include "ui/studio/manager/UndoManagerListener.h"

namespace
{
std::unique_ptr<StudioManager>& sharedManager()
{
    // The centre the manager's observers are in is made first, so that it outlives the manager.
    Platform::NotificationCenter::shared();
    static std::unique_ptr<StudioManager> manager;
    return manager;
}
} // namespace

StudioManager& StudioManager::create(Platform::UserDefaults& defaults, Platform::RunLoop& loop,
                                     StudioConnections connections)
{
    auto& manager = sharedManager();
    // The old manager goes before the new one is built: its destructor closes the engine's
    // project, which would otherwise happen after the new manager had started.
    manager.reset();
    manager = std::make_unique<StudioManager>(defaults, loop, std::move(connections));
    return *manager;
}

StudioManager& StudioManager::create(StudioConnections connections)
{
    return create(Platform::UserDefaults::standard(), Platform::RunLoop::main(), std::move(connections));
}

StudioManager* StudioManager::shared()
{
    return sharedManager().get();
}

void StudioManager::destroyShared()
{
    sharedManager().reset();
}

StudioManager::StudioManager(Platform::UserDefaults& userDefaults, Platform::RunLoop& loop,
                             StudioConnections connections)
    : defaults(userDefaults), runLoop(loop), links(std::move(connections)),
      undoListener(std::make_unique<UndoManagerListener>())
{
    defaults.registerDefaults({{gridOnKey, true}});
    defaults.synchronize();
    updateProjectsList();
    timer = runLoop.schedule(saveInterval, true, [this](Platform::RunLoop::Timer&) { saveTick(); });
    if (links.nodesFactory != nullptr)
        QN::DAW::Engine::getInstance()->setNodesFactory(links.nodesFactory->cppStudioFactory());
    if (links.processWrapper != nullptr) updateDspWrappers();
}

StudioManager::~StudioManager()
{
    // The timer's callback captures this manager, so it is stopped before anything is torn down.
    if (timer != nullptr) timer->invalidate();
    closeProject();
}
