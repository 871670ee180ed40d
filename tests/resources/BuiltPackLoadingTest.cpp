/*
 * Takes resource names from the manifest, acquires them through the registry and checks the
 * product behind the returned handle before releasing it. The pack file has to be registered
 * before the first acquire, and both tests do so themselves, so neither depends on the other
 * having run. The names are read from the manifest at run time, which brings a newly listed
 * resource under test without an edit here.
 */
#include "dsp/blocks/impulse/ConvIRFactory.h"
#include "dsp/blocks/convolution/Convolver.h"
#include "dsp/blocks/impulse/DiskRawIRFactory.h"
#include "dsp/blocks/pack/ResourcePack.h"
#include "resources/synth/ResourceSet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace QN::ZRB::TK::SharedTables;

namespace
{
std::vector<std::string> packedNames()
{
    std::ifstream file(VANTOR_MANIFEST_FILE, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::string> names;
    for (const auto& item : Resources::parseManifest(text.str()))
        for (const auto& name : Resources::resourceNames(item))
            names.push_back(name);
    return names;
}
} // namespace

// The built pack registered as the start-up code does, every resource loaded through the registry.
TEST(BuiltPackLoading, EveryResourceLoadsAsARawResponseAtTheRunningRate)
{
    QN::VNK::Pak::registerPackFile(VANTOR_PACK_FILE);
    for (const auto& name : packedNames())
    {
        DiskRawIRHandle handle = nullptr;
        acquireDiskRawIR(DiskRawIRRequest(name, 2048, 0, 44100, 0), handle);
        // ASSERT leaves the test at once, so the handle is not dereferenced below when it is null.
        ASSERT_NE(handle, nullptr);
        ASSERT_NE(handle->product, nullptr) << name;
        EXPECT_EQ(handle->product->length, 2048) << name;
        EXPECT_EQ(handle->product->sampleRate, 44100.0f) << name;
        releaseDiskRawIR(handle);
    }
}

TEST(BuiltPackLoading, ASpringReverbBecomesAConvolverAtHalfRate)
{
    QN::VNK::Pak::registerPackFile(VANTOR_PACK_FILE);
    ConvIRHandle handle = nullptr;
    acquireConvIR(ConvIRRequest("ZRBResLegacy/SpringReverbs/CalderSRVintage.wav", false, 0, 0, 22050, 0),
                  handle);
    ASSERT_NE(handle, nullptr);
    ASSERT_NE(handle->product, nullptr);
    EXPECT_EQ(handle->product->getKind(), 1);
    releaseConvIR(handle);
}
