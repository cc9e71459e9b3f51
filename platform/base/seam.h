// Seams: how a lower layer calls up into a subsystem above it.
//
// A seam is a struct of std::function entries, declared by the lower layer that calls
// through it, one struct per upper subsystem it needs. The program's composition root
// (wiring.cpp beside main.cpp) is the only code that fills one. TOL_SEAM names the
// entries, so the wiring check can tell which one is empty:
//
//     struct UINetSeam {
//         std::function<void()> disconnect;
//         std::function<int(int packetId)> packetSize;
//         TOL_SEAM(UINetSeam, disconnect, packetSize)
//     };
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A for-each over macro arguments (up to 256 of them).
#define TOL_SEAM_PARENS ()
#define TOL_SEAM_EXPAND(...) TOL_SEAM_EXPAND4(TOL_SEAM_EXPAND4(TOL_SEAM_EXPAND4(TOL_SEAM_EXPAND4(__VA_ARGS__))))
#define TOL_SEAM_EXPAND4(...) TOL_SEAM_EXPAND3(TOL_SEAM_EXPAND3(TOL_SEAM_EXPAND3(TOL_SEAM_EXPAND3(__VA_ARGS__))))
#define TOL_SEAM_EXPAND3(...) TOL_SEAM_EXPAND2(TOL_SEAM_EXPAND2(TOL_SEAM_EXPAND2(TOL_SEAM_EXPAND2(__VA_ARGS__))))
#define TOL_SEAM_EXPAND2(...) TOL_SEAM_EXPAND1(TOL_SEAM_EXPAND1(TOL_SEAM_EXPAND1(TOL_SEAM_EXPAND1(__VA_ARGS__))))
#define TOL_SEAM_EXPAND1(...) __VA_ARGS__
#define TOL_SEAM_FOR_EACH(m, ...) __VA_OPT__(TOL_SEAM_EXPAND(TOL_SEAM_FOR_EACH_HELPER(m, __VA_ARGS__)))
#define TOL_SEAM_FOR_EACH_HELPER(m, a, ...) m(a) __VA_OPT__(TOL_SEAM_FOR_EACH_AGAIN TOL_SEAM_PARENS(m, __VA_ARGS__))
#define TOL_SEAM_FOR_EACH_AGAIN() TOL_SEAM_FOR_EACH_HELPER

#define TOL_SEAM_VISIT_ENTRY(name) visit(#name, name);
#define TOL_SEAM_COUNT_ENTRY(name) +1

// Inside a seam struct, after its entries: the seam's name and every entry, in order.
#define TOL_SEAM(SeamName, ...)                                                                        \
    static constexpr const char* kSeamName = #SeamName;                                                \
    static constexpr std::size_t kEntryCount = 0 TOL_SEAM_FOR_EACH(TOL_SEAM_COUNT_ENTRY, __VA_ARGS__); \
    template <class Visit>                                                                             \
    void ForEachEntry(Visit&& visit) const {                                                           \
        TOL_SEAM_FOR_EACH(TOL_SEAM_VISIT_ENTRY, __VA_ARGS__)                                           \
    }

// Calls an entry when it is filled (CallSeamOr: else answers the fallback).
template <typename F, typename... A>
void CallSeam(const F& entry, A&&... args) {
    if (entry) entry(std::forward<A>(args)...);
}
template <typename R, typename F, typename... A>
R CallSeamOr(const F& entry, R fallback, A&&... args) {
    return entry ? R(entry(std::forward<A>(args)...)) : fallback;
}

namespace tol {

// The one instance of a seam, which its layer's accessor hands out and only the
// program's wiring fills.
template <class Seam>
Seam& SeamInstance() {
    static Seam seam;
    return seam;
}

// Appends "Seam.entry" for every empty entry of a seam.
template <class Seam>
void CollectEmptySeamEntries(const Seam& seam, std::vector<std::string>& empty) {
    // A seam holds entries only, and its TOL_SEAM line names each of them.
    static_assert(sizeof(Seam) == Seam::kEntryCount * sizeof(std::function<void()>),
                  "a seam's TOL_SEAM line must name every entry, and the seam hold nothing else");
    seam.ForEachEntry([&](const char* name, const auto& entry) {
        if (!entry) empty.push_back(std::string(Seam::kSeamName) + "." + name);
    });
}

}  // namespace tol
