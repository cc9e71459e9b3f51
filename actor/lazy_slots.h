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

// N slots made Run at a time, each run on the first access that may write into it, and
// kept at their places from then on (holders may keep pointers to written slots): for
// arrays sized for the worst case of which most objects touch only the first few. The
// table of runs itself comes with the first run, so an object that never writes one
// holds a single pointer.
template <class T, size_t N, size_t Run>
class LazyRuns {
    static_assert(N % Run == 0, "a whole number of runs");
    using RunSlots = tol::PoolArray<T, Run>;
    static constexpr size_t kRuns = N / Run;

public:
    static constexpr int kCount = static_cast<int>(N);
    static constexpr int kRun = static_cast<int>(Run);

    LazyRuns() = default;
    LazyRuns(const LazyRuns& other) { *this = other; }
    LazyRuns& operator=(const LazyRuns& other) {
        if (this == &other) return *this;
        m_runs.reset();
        if (!other.m_runs) return *this;
        for (size_t r = 0; r < kRuns; ++r)
            if (const RunSlots& from = other.m_runs[r]) std::copy_n(from.get(), Run, Slots(r));
        return *this;
    }

    // A slot of a run already made is found inline; making one is kept out of the way.
    T& operator[](size_t i) {
        if (m_runs)
            if (T* run = m_runs[i / Run].get()) return run[i % Run];
        return Slots(i / Run)[i % Run];
    }
    // Slots never written read as new ones.
    const T& operator[](size_t i) const {
        static const T kUnwritten{};
        if (!m_runs) return kUnwritten;
        const RunSlots& run = m_runs[i / Run];
        return run ? run[i % Run] : kUnwritten;
    }
    bool Made() const { return MadeCount() > 0; }
    // Slots made so far (a whole number of runs).
    int MadeCount() const {
        if (!m_runs) return 0;
        return kRun * static_cast<int>(std::count_if(m_runs.get(), m_runs.get() + kRuns,
                                                     [](const RunSlots& run) { return run != nullptr; }));
    }

private:
    [[gnu::noinline]] T* Slots(size_t r) {
        if (!m_runs) m_runs = tol::MakePoolArray<RunSlots, kRuns>();
        RunSlots& run = m_runs[r];
        if (!run) run = tol::MakePoolArray<T, Run>();
        return run.get();
    }
    tol::PoolArray<RunSlots, kRuns> m_runs;
};
