#pragma once

#include <array>
#include <atomic>

namespace QN::ZRB::TK
{

// Designs handed from the main thread to the audio thread without locks or allocation: three slots, each
// a Design tagged with the Tag it was built for. The main thread builds into a slot of its own and
// publishes it; the audio thread runs on a slot of its own, which it keeps while it matches the tag it
// needs, takes the last published slot in its place where that one matches, and else builds its own slot
// in place, as a kernel without the main thread's help would. Whichever way, the design in use is the one
// its build gives for the tag, so a design prepared for another value, or none at all, costs time only.
// The third slot is the one in between: publishing and taking each exchange a slot for it, so each thread
// writes only a slot no other thread holds. Design and Tag are built in place (a design that allocates
// does so in prepare, once per slot, through each()); Tag compares with ==.
template <typename Design, typename Tag> class PreparedDesigns
{
public:
    // Main thread: builds the design for tag with build(Design&) into the main thread's slot and publishes
    // it in place of one published before and not taken.
    template <typename Build> void prepare(const Tag& tag, Build&& build)
    {
        Slot& slot = slots[mainSlot];
        build(slot.design);
        slot.tag = tag;
        slot.built = true;
        mainSlot = shared.exchange(mainSlot | publishedBit, std::memory_order_acq_rel) & indexMask;
    }

    // Audio thread: makes the design in use the one for tag: kept where it is, the published one where it
    // matches, else built in place with build(Design&). Returns the design in use.
    template <typename Build> const Design& use(const Tag& tag, Build&& build)
    {
        if (!matches(slots[audioSlot], tag) && !(takePublished() && matches(slots[audioSlot], tag)))
        {
            Slot& slot = slots[audioSlot];
            build(slot.design);
            slot.tag = tag;
            slot.built = true;
        }
        return slots[audioSlot].design;
    }

    // Audio thread: the design in use (one with no build yet where use has not run since forget).
    const Design& current() const { return slots[audioSlot].design; }

    // With neither thread running: every slot unbuilt, so that the next use builds or takes one.
    void forget()
    {
        for (Slot& slot : slots)
            slot.built = false;
        shared.fetch_and(indexMask, std::memory_order_relaxed);
    }

    // With neither thread running: f(Design&) on each slot's design (to allocate or release their storage).
    template <typename F> void each(F&& f)
    {
        for (Slot& slot : slots)
            f(slot.design);
    }

private:
    struct Slot
    {
        Design design{};
        Tag tag{};
        bool built = false;
    };

    static constexpr unsigned indexMask = 3u;
    static constexpr unsigned publishedBit = 4u; // the slot in between was published and is not taken

    static bool matches(const Slot& slot, const Tag& tag) { return slot.built && slot.tag == tag; }

    // Exchanges the audio thread's slot for a published one; false where none is waiting.
    bool takePublished()
    {
        if (!(shared.load(std::memory_order_relaxed) & publishedBit)) return false;
        audioSlot = shared.exchange(audioSlot, std::memory_order_acq_rel) & indexMask;
        return true;
    }

    static_assert(std::atomic<unsigned>::is_always_lock_free);
    std::array<Slot, 3> slots{};
    unsigned audioSlot = 0;          // the audio thread's
    std::atomic<unsigned> shared{1}; // the slot in between and whether it was published
    unsigned mainSlot = 2;           // the main thread's
};

} // namespace QN::ZRB::TK
