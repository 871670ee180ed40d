#pragma once

#include "ui/main/controls/QNUEMappedMatrix.h"

#include <map>
#include <memory>
#include <string>

// The process-wide matrices of films, one per film image name, each mapped from its matrix file (built from
// the film when missing). A matrix is kept for the process's life once it maps. Main thread only.
class QNUEMappedMatrixPool
{
public:
    static QNUEMappedMatrixPool& shared();

    // The matrix of the film; null when no matrix file maps and none can be built from the film image.
    const QNUEMappedMatrix* matrixNamed(const std::string& filmName, juce::Point<float> frameSize,
                                        bool verticalFirst);

private:
    QNUEMappedMatrixPool() = default;

    std::map<std::string, std::unique_ptr<QNUEMappedMatrix>> matrices;
};
