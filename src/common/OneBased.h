#pragma once
// A vector indexed from 1, for the arrays that the program counts from 1
// (traces, points, parameters, components). Index 0 is not stored; asking for it,
// or for an index beyond size(), is a programming error caught by assert.
#include <cassert>
#include <cstddef>
#include <vector>

namespace vesk {

template <typename T>
class OneBased {
public:
    OneBased() = default;
    explicit OneBased(std::size_t n, const T& value = T()) : items_(n, value) {}

    T& operator[](std::size_t i) {
        assert(i >= 1 && i <= items_.size());
        return items_[i - 1];
    }
    const T& operator[](std::size_t i) const {
        assert(i >= 1 && i <= items_.size());
        return items_[i - 1];
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void resize(std::size_t n, const T& value = T()) { items_.resize(n, value); }
    void assign(std::size_t n, const T& value) { items_.assign(n, value); }
    void clear() { items_.clear(); }
    void push_back(const T& v) { items_.push_back(v); }
    void reserve(std::size_t n) { items_.reserve(n); }

    // Plain iteration over elements 1..size().
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Contiguous storage of elements 1..size() (element i at data()[i - 1]).
    T* data() { return items_.data(); }
    const T* data() const { return items_.data(); }

private:
    std::vector<T> items_;
};

// A fixed-size array indexed from 1 (for example the four components of a fit).
template <typename T, std::size_t N>
class OneBasedArray {
public:
    T& operator[](std::size_t i) {
        assert(i >= 1 && i <= N);
        return items_[i - 1];
    }
    const T& operator[](std::size_t i) const {
        assert(i >= 1 && i <= N);
        return items_[i - 1];
    }
    static constexpr std::size_t size() { return N; }
    void fill(const T& v) {
        for (auto& x : items_) x = v;
    }
    auto begin() { return std::begin(items_); }
    auto end() { return std::end(items_); }
    auto begin() const { return std::begin(items_); }
    auto end() const { return std::end(items_); }

private:
    T items_[N]{};
};

}  // namespace vesk
