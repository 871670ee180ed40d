#pragma once

#include "ui/amps/panels/AmpHaldenDualXenode.h"

// The Triple Xenode head: the Dual Xenode's panel on the same parameter ids, with pictures of its six
// power valves.
class AmpHaldenTripleXenode final : public AmpHaldenDualXenode
{
public:
    using AmpHaldenDualXenode::AmpHaldenDualXenode;

    static constexpr ValvePictures l6Valves{"HaldenTripleXenode6x3", "HaldenXenode6L6Phone4", "HaldenXenode6L6Phone"};
    static constexpr ValvePictures el34Valves{"HaldenTripleXenodeEL34_6x3", "HaldenXenodeEL34Phone4",
                                              "HaldenXenodeEL34Phone"};

    std::string L6ValvesImageName() const override;
    std::string EL34ValvesImageName() const override;
};
