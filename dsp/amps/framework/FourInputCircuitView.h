#pragma once

#include <array>

namespace QN::ZRB::FX::VN3
{

// A circuit model of two inputs [signal, supply] as a model of four, [signal, 0, supply, 0], the form
// FusedCircuitStep builds from (one moving input, the supply held): the input columns are copied into
// their places and every other block is the model's own, so that the step's state goes straight back
// into the model.
template <typename Model> struct FourInputCircuitView
{
    static constexpr int n = Model::order, ports = Model::ports;
    static_assert(Model::inputs == 2);

private:
    std::array<double, n * 4> bd{};
    std::array<double, ports * 4> e{};
    std::array<double, 4> dO{};

public:
    const double *Ad, *Cd, *D, *Co, *Fo, *K;
    double *x, *i, *uPrev;
    const double *Bd = bd.data(), *E = e.data(), *Do = dO.data();

    FourInputCircuitView(const FourInputCircuitView&) = delete;
    FourInputCircuitView& operator=(const FourInputCircuitView&) = delete;
    explicit FourInputCircuitView(Model& m)
        : Ad(m.Ad), Cd(m.Cd), D(m.D), Co(m.Co), Fo(m.Fo), K(m.K), x(m.x), i(m.i), uPrev(m.uPrev)
    {
        constexpr int place[2] = {0, 2};
        for (int k = 0; k < 2; ++k)
        {
            for (int r = 0; r < n; ++r)
                bd[size_t(r * 4 + place[k])] = m.Bd[r * 2 + k];
            for (int q = 0; q < ports; ++q)
                e[size_t(q * 4 + place[k])] = m.E[q * 2 + k];
            dO[size_t(place[k])] = m.Do[k];
        }
    }
};

} // namespace QN::ZRB::FX::VN3
