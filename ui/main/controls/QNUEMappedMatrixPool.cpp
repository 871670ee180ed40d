/*
 * Maps a film's matrix on the first request for its name; a failed mapping isn't stored, so the
 * next request tries again.
 */
#include "ui/main/controls/QNUEMappedMatrixPool.h"

#include "ui/kit/ImageStore.h"

JUCE_IMPLEMENT_SINGLETON(QNUEMappedMatrixPool)

const QNUEMappedMatrix* QNUEMappedMatrixPool::matrixNamed(const std::string& filmName,
                                                          juce::Point<float> frameSize, bool verticalFirst)
{
    // A hit ignores `frameSize` and `verticalFirst`: the first request that maps fixes both.
    if (const auto found = matrices.find(filmName); found != matrices.end()) return found->second.get();
    auto matrix = std::make_unique<QNUEMappedMatrix>();
    const NamedImage film = ImageStore::shared().imageWithoutCache(filmName);
    if (!matrix->setMappedFileFromMatrix(filmName, film, frameSize, verticalFirst)) return nullptr;
    return matrices.emplace(filmName, std::move(matrix)).first->second.get();
}
