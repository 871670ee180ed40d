#pragma once

#include "ui/main/controls/QNUEMappedMatrix.h"

#include <map>
#include <memory>
#include <string>

// The process-wide matrices of films, one per film image name, each mapped from its matrix file (built from
// the film when missing). A matrix is kept once it maps, until JUCE shuts down, after the last window. Main
// thread only.
class QNUEMappedMatrixPool : private juce::DeletedAtShutdown
{
public:
    static QNUEMappedMatrixPool& shared() { return *getInstance(); }
    ~QNUEMappedMatrixPool() override { clearSingletonInstance(); }
    JUCE_DECLARE_SINGLETON(QNUEMappedMatrixPool, false)

    // The matrix of the film; null when no matrix file maps and none can be built from the film image.
    const QNUEMappedMatrix* matrixNamed(const std::string& filmName, juce::Point<float> frameSize,
                                        bool verticalFirst);

private:
    QNUEMappedMatrixPool() = default;

    std::map<std::string, std::unique_ptr<QNUEMappedMatrix>> matrices;
};
