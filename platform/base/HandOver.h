#pragma once

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace Platform
{

// Hands objects made on the main thread to the audio thread without locks, and frees them on the main
// thread once the audio thread no longer uses them. The main thread owns every object it published;
// `publish` makes a new one current (or none) and frees the ones neither current nor in the audio
// thread's hands. The audio thread calls `acquire` once per block: it marks the object it takes before
// checking that it is still current, so the main thread never frees an object the audio thread may read.
template <typename T> class HandOver
{
public:
    HandOver() = default;
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;

    // Main thread.
    void publish(std::unique_ptr<T> object)
    {
        T* fresh = object.get();
        if (object) owned.push_back(std::move(object));
        current.store(fresh);
        collect();
    }
    T* published() const { return current.load(); }
    void collect()
    {
        const T* keep = current.load();
        const T* reading = inUse.load();
        std::erase_if(owned, [&](const std::unique_ptr<T>& o) { return o.get() != keep && o.get() != reading; });
    }

    // Audio thread: the current object, or null.
    T* acquire()
    {
        T* object = current.load();
        for (;;)
        {
            inUse.store(object);
            T* again = current.load();
            if (again == object) return object;
            object = again;
        }
    }

private:
    std::vector<std::unique_ptr<T>> owned;
    std::atomic<T*> current{nullptr};
    std::atomic<T*> inUse{nullptr};
};

} // namespace Platform
