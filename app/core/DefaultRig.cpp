/*
 * Chooses the starting models and parameter values from words in the edition identifier. Most
 * editions get one amp with the effect sections empty, while halden also gets pedals and
 * dialled-in settings.
 */
#include "app/core/DefaultRig.h"

#include "dsp/engine/ModelFactorySet.h"

namespace
{
constexpr int empty = Models::emptyEffectIndex;

// The amp with every effect section empty.
std::map<int, int> ampAlone(int amp)
{
    // Section 5, the cabinet, has no entry here; cabinetFirst covers it.
    return {{0, empty}, {1, empty}, {2, empty}, {3, empty}, {4, amp}, {6, empty}, {7, empty}};
}

// The halden edition's own pedals around its amp on the red channel, dialled in.
DefaultRig haldenRig()
{
    // Each setting below reads section, parameter, value: {4, 18, 2.0f} sets the amp's parameter
    // 18 to 2.
    return {{{0, 10}, {1, 53}, {2, 54}, {3, empty}, {4, 31}, {6, 55}, {7, 56}},
            true,
            {{4, 18, 2.0f},  {4, 14, 0.91f}, {4, 17, 0.81f}, {4, 2, 0.81f}, {4, 5, 0.27f}, {4, 8, 0.73f},
             {4, 11, 0.73f}, {4, 21, 2.0f},  {0, 0, 0.15f},  {0, 1, 0.0f},  {1, 0, 0.63f}, {1, 1, 1.0f},
             {2, 0, 0.67f},  {2, 1, 0.59f},  {2, 2, 0.0f},   {6, 0, 0.66f}, {6, 1, 0.39f}, {6, 2, 0.41f},
             {6, 3, 0.0f},   {6, 4, 1.0f},   {7, 0, 0.5f},   {7, 1, 0.66f}, {7, 2, 0.44f}, {7, 3, 0.85f},
             {7, 4, 0.25f},  {7, 5, 0.0f},   {7, 6, 0.0f}}};
}
} // namespace

DefaultRig DefaultRig::forEdition(const std::string& edition)
{
    const auto has = [&](const char* word) { return edition.find(word) != std::string::npos; };
    // The order of the tests matters when an identifier holds two of the words: the earlier test
    // wins. Only the acoustic rig goes without the cabinet.
    if (has("acoustic")) return {ampAlone(27), false, {}};
    if (has("calder")) return {ampAlone(9), true, {}};
    if (has("varro")) return {ampAlone(10), true, {}};
    if (has("quillom")) return {ampAlone(14), true, {}};
    if (has("tamber")) return {ampAlone(18), true, {}};
    if (has("halden")) return haldenRig();
    return {ampAlone(2), true, {}};
}
