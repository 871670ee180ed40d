/*
 * Passes control calls to the looper and tells observers about them. Each control that acts posts
 * `active` directly on the calling thread once the looper is done, while the looper's own reports
 * travel through the main queue, since they may start on the audio thread.
 */
#include "tools/looper/LooperManager.h"

#include "platform/base/MainQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"

namespace QN::ZRB::TK
{

namespace
{
namespace names = Platform::Notifications;

void post(Platform::NotificationName name, Platform::NotificationInfo info = {})
{
    Platform::NotificationCenter::shared().post(name, std::move(info));
}

void postChanged(const Platform::MainEvent&)
{
    post(names::Looper::changed);
}
} // namespace

// The event carries just a plain function pointer, with no captured state.
void LooperListenerWrapper::looperChanged()
{
    Platform::MainEvent event;
    event.handler = &postChanged;
    Platform::MainQueue::main().postEvent(event);
}

LooperManager::LooperManager(Looper& looper) : mpLooper(looper), mpListener(std::make_unique<LooperListenerWrapper>())
{
    mpLooper.setListener(mpListener.get());
}

// The looper outlives its manager: it stops reporting before the wrapper goes.
LooperManager::~LooperManager()
{
    mpLooper.setListener(nullptr);
}

void LooperManager::postActive()
{
    post(names::Looper::active);
}

// The post goes out even when the looper refuses the value, so observers should read the tempo
// back with getTempo.
void LooperManager::setTempo(float bpm)
{
    mpLooper.setTempo(bpm);
    Platform::MainQueue::main().post([] { post(names::Looper::tempoChanged); });
}

void LooperManager::clear()
{
    mpLooper.clear();
    postActive();
}

bool LooperManager::clearTrack(int t)
{
    const bool cleared = mpLooper.clearTrack(t);
    // Sent only on success, while `active` follows in both cases.
    if (cleared)
        post(names::Looper::cleared, Platform::NotificationInfo().set(names::Looper::track, int64_t(t)));
    postActive();
    return cleared;
}

void LooperManager::recordStart()
{
    mpLooper.recordStart();
    postActive();
}

void LooperManager::recordStop()
{
    // A layer still too short keeps recording and nothing is posted. stopAll is not held to this
    // limit.
    if (!mpLooper.canStopRecording()) return;
    mpLooper.recordStop();
    postActive();
}

void LooperManager::playStart(int t)
{
    mpLooper.playStart(t);
    postActive();
}

void LooperManager::playStop(int t)
{
    mpLooper.playStop(t);
    postActive();
}

void LooperManager::playAll()
{
    mpLooper.playAll();
    postActive();
}

void LooperManager::stopAll()
{
    mpLooper.stopAll();
    postActive();
}

} // namespace QN::ZRB::TK
