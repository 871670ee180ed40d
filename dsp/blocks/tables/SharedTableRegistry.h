#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace QN::ZRB::TK::SharedTables
{

// Makes the product of one request; null when it cannot be made.
template <typename Types> class FactoryBase
{
public:
    virtual ~FactoryBase() = default;
    virtual typename Types::Product* create(const typename Types::Request& request) = 0;
    virtual void destroy(typename Types::Product* product) = 0; // null is allowed
};

// One shared product with the request it was made for and the number of holders. Holders only read it.
template <typename Types> struct SharedTableEntry
{
    typename Types::Request key;
    typename Types::Product* product = nullptr;
    int32_t refCount = 0;
};

// The process-wide registry of one product family (a types bundle of Request, Product and Factory): the
// first acquire of a request creates its product, later ones count a reference, the last release destroys
// it. A null product is shared like any other. One mutex serialises the family, factory calls included.
template <typename Types> class SharedTableRegistry
{
public:
    using Request = typename Types::Request;
    using Entry = SharedTableEntry<Types>;

    static void acquire(const Request& request, Entry*& handle)
    {
        const std::lock_guard lock(familyMutex());
        auto& registry = instance();
        handle = nullptr;
        auto found = registry.entries.find(request);
        if (found == registry.entries.end())
        {
            auto entry = std::make_unique<Entry>(Entry{request, registry.factory->create(request), 0});
            found = registry.entries.emplace(request, std::move(entry)).first;
        }
        ++found->second->refCount;
        handle = found->second.get();
    }

    static void release(Entry*& handle)
    {
        const std::lock_guard lock(familyMutex());
        auto& registry = instance();
        if (handle == nullptr) return;
        Entry* entry = handle;
        handle = nullptr;
        if (--entry->refCount > 0) return;
        registry.factory->destroy(entry->product);
        registry.entries.erase(registry.entries.find(entry->key));
    }

    SharedTableRegistry(const SharedTableRegistry&) = delete;
    SharedTableRegistry& operator=(const SharedTableRegistry&) = delete;

    ~SharedTableRegistry()
    {
        for (auto& entry : entries)
            factory->destroy(entry.second->product);
    }

private:
    SharedTableRegistry() = default;

    static std::mutex& familyMutex()
    {
        static std::mutex mutex;
        return mutex;
    }

    static SharedTableRegistry& instance()
    {
        static const std::unique_ptr<SharedTableRegistry> owner(new SharedTableRegistry);
        return *owner;
    }

    std::unique_ptr<FactoryBase<Types>> factory = std::make_unique<typename Types::Factory>();
    std::map<Request, std::unique_ptr<Entry>> entries;
};

} // namespace QN::ZRB::TK::SharedTables
