#pragma once

#include <array>
#include <atomic>
#include <utility>

namespace QN::ZRB::TK
{

// Designs handed from the main thread to the audio thread without locks or allocation, each a Design
// tagged with the Tag it was built for. The main thread builds into a slot of its own and publishes it;
// the audio thread runs on the slot in use, which it keeps while it matches the tag it needs, takes a
// published slot in its place where that one matches, and else builds in place, as a kernel without the
// main thread's help would. Whichever way, the design in use is the one its build gives for the tag, so a
// design prepared for another value, or none at all, costs time only. Of the four slots the audio thread
// holds two (the one in use and a spare, so that it can carry what runs on from the one to the other),
// the main thread one, and one lies in between: publishing and taking each exchange a slot for it, so
// each thread writes only slots no other thread holds. Design and Tag are built in place (a design that
// allocates does so in prepare, once per slot, through each()); Tag compares with ==.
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

    // Audio thread: makes the design in use the one for tag: kept where it matches, else a published one
    // that matches, taken, else the one in use built in place with build(Design&). Where it is kept or
    // taken, carry(Design& next, const Design& previous) first carries over what runs on through the
    // designs (the same design twice where it is kept, so that whatever a new design starts over does so
    // alike). Returns the design in use.
    template <typename Build, typename Carry> Design& use(const Tag& tag, Build&& build, Carry&& carry)
    {
        takePublished();
        if (matches(slots[inUse], tag))
            carry(slots[inUse].design, std::as_const(slots[inUse].design));
        else if (matches(slots[spare], tag))
        {
            carry(slots[spare].design, std::as_const(slots[inUse].design));
            std::swap(inUse, spare);
        }
        else
        {
            Slot& slot = slots[inUse];
            build(slot.design);
            slot.tag = tag;
            slot.built = true;
        }
        return slots[inUse].design;
    }
    // The same for a design with nothing to carry.
    template <typename Build> const Design& use(const Tag& tag, Build&& build)
    {
        return use(tag, build, [](Design&, const Design&) {});
    }

    // Audio thread: the design in use (one with no build yet where use has not run since forget).
    Design& current() { return slots[inUse].design; }
    const Design& current() const { return slots[inUse].design; }

    // With neither thread running: every slot unbuilt, so that the next use builds or takes one; the
    // design in use stays the one in use.
    void forget()
    {
        for (Slot& slot : slots)
            slot.built = false;
        shared.fetch_and(indexMask, std::memory_order_relaxed);
    }

    // With neither thread running: f(Design&) on each slot's design (to allocate or release their storage,
    // or to set what they all share).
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

    // Exchanges the spare slot for a published one, where one is waiting.
    void takePublished()
    {
        if (shared.load(std::memory_order_relaxed) & publishedBit)
            spare = shared.exchange(spare, std::memory_order_acq_rel) & indexMask;
    }

    static_assert(std::atomic<unsigned>::is_always_lock_free);
    std::array<Slot, 4> slots{};
    unsigned inUse = 0, spare = 1;   // the audio thread's
    std::atomic<unsigned> shared{2}; // the slot in between and whether it was published
    unsigned mainSlot = 3;           // the main thread's
};

} // namespace QN::ZRB::TK
