#pragma once
// Forward-mode dual numbers. A Dual<N, D> carries a value (long double) and its
// derivatives along N independent directions (parameters of a model component, or the
// radius), held in the type D. Writing a model formula once as a template over the
// number type then gives the plain value (T = Real), the parameter derivatives
// (T = Dual<5, double>) and the radial derivative (T = Dual<1>) from the same code. The
// arithmetic is exact differentiation of the operations performed, so the derivatives
// are those of the formula as written (including its floors and guards, which have zero
// slope where they apply). The value is computed exactly as with plain long doubles,
// whatever D is; with D = double the derivatives are rounded to double at each step
// (their factors taken from the long double values), which keeps them within a few
// double roundings of the long double ones and lets them be computed side by side.
#include <array>
#include <cstddef>

#include "common/Real.h"

namespace vesk {

template <std::size_t N, class D = Real>
struct Dual {
    Real v = 0;            // value
    std::array<D, N> d{};  // derivative along each direction

    Dual() = default;
    // A constant (no derivative). Implicit, so that constants mix with duals in formulas.
    Dual(Real value) : v(value) {}  // NOLINT(google-explicit-constructor)

    // The independent variable of one direction: value x, derivative 1 along `direction`.
    static Dual Variable(Real value, std::size_t direction) {
        Dual x(value);
        x.d[direction] = 1;
        return x;
    }

    // f(this) for a scalar function f with f(v) = value and f'(v) = slope.
    Dual Chain(Real value, Real slope) const {
        Dual r(value);
        const D s = static_cast<D>(slope);
        for (std::size_t i = 0; i < N; ++i) r.d[i] = s * d[i];
        return r;
    }

    Dual& operator+=(const Dual& b) {
        v += b.v;
        for (std::size_t i = 0; i < N; ++i) d[i] += b.d[i];
        return *this;
    }
    Dual& operator-=(const Dual& b) {
        v -= b.v;
        for (std::size_t i = 0; i < N; ++i) d[i] -= b.d[i];
        return *this;
    }
    Dual& operator*=(const Dual& b) {
        const D av = static_cast<D>(v), bv = static_cast<D>(b.v);
        for (std::size_t i = 0; i < N; ++i) d[i] = d[i] * bv + av * b.d[i];
        v *= b.v;
        return *this;
    }
    Dual& operator/=(const Dual& b) {
        const Real q = v / b.v;
        const D qd = static_cast<D>(q), bv = static_cast<D>(b.v);
        for (std::size_t i = 0; i < N; ++i) d[i] = (d[i] - qd * b.d[i]) / bv;
        v = q;
        return *this;
    }
    Dual& operator+=(Real b) {
        v += b;
        return *this;
    }
    Dual& operator-=(Real b) {
        v -= b;
        return *this;
    }
    Dual& operator*=(Real b) {
        v *= b;
        const D bd = static_cast<D>(b);
        for (auto& x : d) x *= bd;
        return *this;
    }
    Dual& operator/=(Real b) {
        v /= b;
        const D bd = static_cast<D>(b);
        for (auto& x : d) x /= bd;
        return *this;
    }

    friend Dual operator-(const Dual& a) {
        Dual r;
        r.v = -a.v;
        for (std::size_t i = 0; i < N; ++i) r.d[i] = -a.d[i];
        return r;
    }
    friend Dual operator+(Dual a, const Dual& b) { return a += b; }
    friend Dual operator-(Dual a, const Dual& b) { return a -= b; }
    friend Dual operator*(Dual a, const Dual& b) { return a *= b; }
    friend Dual operator/(Dual a, const Dual& b) { return a /= b; }
    friend Dual operator+(Dual a, Real b) { return a += b; }
    friend Dual operator-(Dual a, Real b) { return a -= b; }
    friend Dual operator*(Dual a, Real b) { return a *= b; }
    friend Dual operator/(Dual a, Real b) { return a /= b; }
    friend Dual operator+(Real a, Dual b) { return b += a; }
    friend Dual operator-(Real a, const Dual& b) { return -b + a; }
    friend Dual operator*(Real a, Dual b) { return b *= a; }
    friend Dual operator/(Real a, const Dual& b) {
        const Real q = a / b.v;
        return b.Chain(q, -q / b.v);
    }
};

// x with the derivatives along the directions I... only (copies of them). A formula whose
// inputs have zero derivatives along the other directions computes the same value and the
// same derivatives along I... on the narrower dual: each direction's arithmetic involves
// only the values and that direction.
template <std::size_t... I, std::size_t N, class D>
Dual<sizeof...(I), D> SelectDirections(const Dual<N, D>& x) {
    Dual<sizeof...(I), D> r(x.v);
    r.d = {x.d[I]...};
    return r;
}

// x as an N-direction dual: its derivatives along the directions I..., zero along the others.
template <std::size_t N, std::size_t... I, std::size_t K, class D>
Dual<N, D> SpreadDirections(const Dual<K, D>& x) {
    static_assert(sizeof...(I) == K);
    Dual<N, D> r(x.v);
    std::size_t j = 0;
    ((r.d[I] = x.d[j++]), ...);
    return r;
}

}  // namespace vesk
