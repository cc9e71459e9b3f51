// A fixed run of N slots made whole on the first access that may write them and kept
// at their places from then on: for per-object arrays sized for the worst case that
// most objects never touch. Slots not yet made read as new ones.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

#include "platform/base/chunk_pool.h"

template <class T, size_t N>
class LazySlots {
public:
    LazySlots() = default;
    LazySlots(const LazySlots& other) { *this = other; }
    LazySlots& operator=(const LazySlots& other) {
        if (this != &other) {
            m_slots.reset();
            if (other.m_slots) std::copy_n(other.m_slots.get(), N, Data());
        }
        return *this;
    }

    T& operator[](size_t i) { return Data()[i]; }
    const T& operator[](size_t i) const {
        static const T kUnwritten{};
        return m_slots ? m_slots[i] : kUnwritten;
    }
    // Filling slots not yet made with the value they read as makes nothing.
    void fill(const T& value) {
        if (!m_slots && value == T{}) return;
        std::fill_n(Data(), N, value);
    }
    static constexpr size_t size() { return N; }
    bool Made() const { return m_slots != nullptr; }

private:
    T* Data() {
        if (!m_slots) m_slots = tol::MakePoolArray<T, N>();
        return m_slots.get();
    }
    tol::PoolArray<T, N> m_slots;
};
