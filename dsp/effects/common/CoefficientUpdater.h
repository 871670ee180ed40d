#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace QN::ZRB::Coeff
{

// The base of objects whose coefficients writers (parameter setters) rebuild
// while the audio thread keeps processing with the ones it has. Each channel is
// one kind of pending change with a spin lock and a dirty flag of its own; the
// audio thread takes the changes over at the start of a block and never waits:
// a channel whose lock a writer holds is applied in a later block.
//
// The writers of one object run on one thread at a time (the depth count is a
// plain integer); the locks order a writer against the audio thread's apply.
template <int Channels> class Updater
{
public:
    Updater() = default;
    virtual ~Updater() = default;
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;

protected:
    // Runs `work` on the data of channel k as a writer section. Sections nest;
    // the outermost one to close tells the audio thread that a channel may hold
    // a change. Work that fails part-way (throws) leaves the channel clean, so
    // a half-built set is never applied; the exception goes on to the caller.
    template <typename Work> void writeChannel(int k, Work&& work)
    {
        ++writerDepth;
        while (channelLock[size_t(k)].exchange(true, std::memory_order_acquire))
        {
        }
        try
        {
            work();
        }
        catch (...)
        {
            closeSection(k, false);
            throw;
        }
        closeSection(k, true);
    }

    // Audio thread, first thing in every block: applies every dirty channel
    // whose lock it gets at the first attempt, in channel order. With nothing
    // pending it costs one load.
    void applyPendingUpdates()
    {
        if (!updatePending.load(std::memory_order_acquire)) return;
        updatePending.exchange(false, std::memory_order_acq_rel);
        for (int k = 0; k < Channels; ++k)
        {
            if (channelLock[size_t(k)].exchange(true, std::memory_order_acquire)) continue;
            if (channelDirty[size_t(k)])
            {
                applyUpdate(k);
                channelDirty[size_t(k)] = false;
            }
            channelLock[size_t(k)].store(false, std::memory_order_release);
        }
    }

    // Takes the pending change of one channel over; called with its lock held.
    virtual void applyUpdate(int32_t channel) = 0;

private:
    void closeSection(int k, bool complete)
    {
        channelDirty[size_t(k)] = complete;
        channelLock[size_t(k)].store(false, std::memory_order_release);
        if (--writerDepth == 0) updatePending.store(true, std::memory_order_release);
    }

    int32_t writerDepth = 0;
    std::atomic<bool> updatePending{false};
    std::array<std::atomic<bool>, Channels> channelLock{};
    std::array<bool, Channels> channelDirty{};
};

} // namespace QN::ZRB::Coeff
