/*
 * Checks the registry that lets equal requests share one reference-counted product, and the
 * ordering of the requests that decides what counts as equal. A factory that only counts its calls
 * stands behind the registry, so the tests can tell sharing from a second creation and see when
 * the last release destroys the product.
 */
#include "dsp/blocks/tables/SharedTables.h"

#include <gtest/gtest.h>

using namespace QN::ZRB::TK::SharedTables;

namespace
{
// Declared ahead because CountingTypes names the factory while the factory's base takes
// CountingTypes.
struct CountingFactory;

struct CountingTypes
{
    using Request = DiskRawIRRequest;
    using Product = DiskRawIR;
    using Factory = CountingFactory;
};

// The counters are global because the tests do not construct the factory themselves and have no
// instance to ask.
int created = 0;
int destroyed = 0;

// Makes a product whose length is the request's, or none for the name "missing".
struct CountingFactory : FactoryBase<CountingTypes>
{
    DiskRawIR* create(const DiskRawIRRequest& request) override
    {
        ++created;
        // The attempt is counted before this return, so a null product still shows as one
        // creation.
        if (request.name == "missing") return nullptr;
        auto* product = new DiskRawIR;
        product->length = request.length;
        return product;
    }
    // Also called for a null product, where delete does nothing but the count still rises.
    void destroy(DiskRawIR* product) override
    {
        ++destroyed;
        delete product;
    }
};

using Registry = SharedTableRegistry<CountingTypes>;
using Handle = SharedTableEntry<CountingTypes>*;

class SharedTableRegistryTest : public ::testing::Test
{
protected:
    // Each test counts from zero, whatever ran before it.
    void SetUp() override { created = destroyed = 0; }
};

// Two requests are the same key when neither orders before the other, as in an ordered container.
template <typename Request> bool equivalent(const Request& a, const Request& b)
{
    return !(a < b) && !(b < a);
}
} // namespace

TEST_F(SharedTableRegistryTest, EqualRequestsShareOneProductDestroyedOnce)
{
    const DiskRawIRRequest request("ir", 100, 0, 48000, 0);
    Handle a = nullptr, b = nullptr;
    Registry::acquire(request, a);
    Registry::acquire(DiskRawIRRequest("ir", 100, 0, 48000, 0), b);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->refCount, 2);
    EXPECT_EQ(a->product->length, 100);
    EXPECT_EQ(created, 1);
    // Releasing clears the caller's handle and drops one reference; the product lives on for b.
    Registry::release(a);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(b->refCount, 1);
    Registry::release(b);
    EXPECT_EQ(destroyed, 1);

    // The entry went with its last reference, so the same request must create a new product.
    Registry::acquire(request, a);
    EXPECT_EQ(created, 2);
    Registry::release(a);
}

TEST_F(SharedTableRegistryTest, NullProductsAreSharedAndNullHandlesIgnored)
{
    Handle a = nullptr, b = nullptr, none = nullptr;
    Registry::acquire(DiskRawIRRequest("missing", 1, 0, 48000, 0), a);
    Registry::acquire(DiskRawIRRequest("missing", 1, 0, 48000, 0), b);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->product, nullptr);
    EXPECT_EQ(a->refCount, 2);
    EXPECT_EQ(created, 1);
    Registry::release(none);
    Registry::release(a);
    Registry::release(b);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(SharedTableRegistryTest, DifferentRequestsGetTheirOwnEntries)
{
    Handle a = nullptr, b = nullptr;
    Registry::acquire(DiskRawIRRequest("ir", 100, 0, 48000, 0), a);
    Registry::acquire(DiskRawIRRequest("ir", 100, 1, 48000, 0), b);
    EXPECT_NE(a, b);
    EXPECT_EQ(created, 2);
    Registry::release(a);
    Registry::release(b);
    EXPECT_EQ(destroyed, 2);
}

TEST(SharedTableRequests, OrderOnTheFieldsThatTellProductsApart)
{
    const ConvIRRequest conv("a/b", false, 0, 0, 22050, 0);
    // The bool and the last number do not enter the order, so these two would share one product.
    EXPECT_TRUE(equivalent(conv, ConvIRRequest("a/b", true, 0, 0, 22050, 0.5f)));
    EXPECT_FALSE(equivalent(conv, ConvIRRequest("a/b", false, 1, 0, 22050, 0)));
    EXPECT_FALSE(equivalent(conv, ConvIRRequest("a/b", false, 0, 10, 22050, 0)));
    EXPECT_FALSE(equivalent(conv, ConvIRRequest("a/b", false, 0, 0, 24000, 0)));
    // The name is compared first: "a" comes before "a/b" although its rate is larger.
    EXPECT_TRUE(ConvIRRequest("a", false, 0, 0, 99999, 0) < conv);

    const DiskRawIRRequest raw("a", 100, 0, 48000, 0);
    // Here, unlike for ConvIRRequest, the last number does tell requests apart.
    EXPECT_FALSE(equivalent(raw, DiskRawIRRequest("a", 100, 0, 48000, 0.25f)));
    EXPECT_FALSE(equivalent(raw, DiskRawIRRequest("a", 100, 1, 48000, 0)));
    EXPECT_TRUE(equivalent(raw, DiskRawIRRequest("a", 100, 0, 48000, 0)));
}
