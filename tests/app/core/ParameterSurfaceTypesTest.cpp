// The typed addresses at the rig's public surface: a section and a parameter id passed in swapped
// order, or as bare numbers, do not compile: this file is checked when it is built.
#include "app/core/AppManager.h"
#include "controllers/MidiManager.h"

#include <concepts>
#include <type_traits>

namespace
{
// Each probe asks whether a call would compile with the given argument types; nothing is run. It
// has to be a template: only there does a call that fits no overload turn the constant false,
// where in plain code it would stop the build.
template <class... Args> constexpr bool bridgeSets = requires(DspBridge& b, Args... a)
{
    b.setParameter(a...);
};
template <class... Args> constexpr bool coreSets = requires(Args... a)
{
    ParameterChange::set(a...);
};
template <class... Args> constexpr bool coreLearns = requires(Args... a)
{
    ParameterChange::learn(a...);
};
template <class Id> constexpr bool viewReads = requires(const SectionView& v, Id id)
{
    v.value(id);
};
template <class... Args> constexpr bool managerLinks = requires(MidiManager& m, Args... a)
{
    m.linkModelParameter(a...);
};
template <class... Args> constexpr bool bindingReports = requires(MidiBindingDelegate& d, Args... a)
{
    d.handleMidiDspParameterUpdate(a...);
};
// Braces build the pair here, so narrowing conversions are refused as well as swapped types.
template <class A, class B> constexpr bool refOf = requires(A a, B b)
{
    ParameterRef{a, b};
};
template <class... Args> constexpr bool coreSelects = requires(AppManager& m, Args... a)
{
    m.selectModel(a...);
};
template <class... Args> constexpr bool coreSwaps = requires(AppManager& m, Args... a)
{
    m.swapModelInSection(a...);
};
template <class... Args> constexpr bool heavyAsks = requires(const AppManager& m, Args... a)
{
    m.isModelHeavyOnCpu(a...);
};
template <class... Args> constexpr bool liveNames = requires(const AppManager& m, Args... a)
{
    m.getLiveModelParameterName(a...);
};
template <class... Args> constexpr bool liveShows = requires(const AppManager& m, Args... a)
{
    m.canParameterBeShownInLiveMode(a...);
};
// The return type is checked too, and it must be exactly ParamId: a plain number coming back would
// make this false even though the call itself compiles.
template <class... Args> constexpr bool liveLearns = requires(const AppManager& m, Args... a)
{
    {
        m.getMidiLearnLiveModelParameter(a...)
        } -> std::same_as<ParamId>;
};
template <class... Args> constexpr bool liveLists = requires(const AppManager& m, Args... a)
{
    m.getParametersToShowInLiveMode(a...);
};
template <class... Args> constexpr bool liveEnables = requires(const AppManager& m, Args... a)
{
    m.isLiveModelEnabled(a...);
};

// Only implicit conversion is ruled out. An explicit ParamId or Section made from a number may
// still exist, as the caller then names the type.
static_assert(!std::is_convertible_v<int, ParamId> && !std::is_convertible_v<int, Section>);
static_assert(!std::is_convertible_v<ParamId, Section> && !std::is_convertible_v<Section, ParamId>);
static_assert(refOf<Section, ParamId> && !refOf<ParamId, Section> && !refOf<int, int>);

static_assert(bridgeSets<ParameterRef, float>);
// Three loose arguments are tried on purpose: these lines would fail the build if an overload
// taking section and id separately were added beside the ParameterRef one.
static_assert(!bridgeSets<int, int, float> && !bridgeSets<ParamId, Section, float>);
static_assert(coreSets<ParameterRef, float> && !coreSets<int, float, int> &&
              !coreSets<ParamId, float, Section>);
static_assert(coreLearns<ParameterRef, int> && !coreLearns<int, int, int>);
static_assert(viewReads<ParamId> && !viewReads<int> && !viewReads<Section>);
static_assert(managerLinks<ParameterRef, int> && !managerLinks<int, int, int>);
// The leading int stays a bare number in the accepted form; just the section and id after it are
// bound into one ParameterRef.
static_assert(bindingReports<int, ParameterRef, float> && !bindingReports<int, int, int, float>);

// The model stays a plain int, so the Section type alone keeps the first two arguments from
// changing places.
static_assert(coreSelects<int, Section, bool> && !coreSelects<int, int, bool> &&
              !coreSelects<Section, int, bool>);
// Both arguments have the same type, so the compiler cannot notice the two sections being
// exchanged; it refuses bare numbers only.
static_assert(coreSwaps<Section, Section> && !coreSwaps<int, int>);
static_assert(heavyAsks<int, Section> && !heavyAsks<int, int> && !heavyAsks<Section, int>);
static_assert(liveNames<ParameterRef> && !liveNames<int, int> && !liveNames<ParamId, Section>);
static_assert(liveShows<ParameterRef> && !liveShows<int, int> && !liveShows<ParamId, Section>);
static_assert(liveLearns<ParameterRef> && !liveLearns<int, int>);
// Unsigned is tried beside int, since an index taken from a container or a size would often have
// that type.
static_assert(liveLists<Section> && !liveLists<int> && !liveLists<unsigned>);
static_assert(liveEnables<int, Section> && !liveEnables<int, unsigned> && !liveEnables<Section, int>);
} // namespace
