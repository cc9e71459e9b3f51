// The rows the effect dispatch walks (effect_dispatch.cpp, script_calls.cpp): an effect
// id, the routine that runs it (a script of CScriptedEffect called with the row's
// arguments, or one of the dispatch's own steps), those arguments, whether a false result
// ends the effect, and how many times the routine runs in one tick.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "effect/scripts/scripted_effect.h"

namespace effect_table {

struct Args {
    const char* text = nullptr;  // the one text argument: a texture or a sound file
    int n[6] = {};               // the numbers, in the order the routine takes them
};

// The routine's result: false ends the effect where the row says so.
using Routine = bool (*)(CScriptedEffect&, const Args&);

struct Row {
    int id = 0;
    Routine run = nullptr;
    Args args = {};
    bool endsOnFalse = false;  // a false result of the (last) run ends the effect at once
    int times = 1;             // runs in one tick
    int step = 0;              // added to the first number after each run
};

namespace detail {

template <class P>
inline constexpr bool kIsText = std::is_same_v<P, const char*>;

// The place among the numbers of the parameter at index i.
template <class... P>
constexpr int NumberBefore(std::size_t i) {
    constexpr bool text[] = {kIsText<P>...};
    int n = 0;
    for (std::size_t k = 0; k < i; ++k) n += text[k] ? 0 : 1;
    return n;
}

template <std::size_t I, class P, class... All>
P Arg(const Args& a) {
    if constexpr (kIsText<P>)
        return a.text;
    else
        return static_cast<P>(a.n[NumberBefore<All...>(I)]);
}

template <class M>
struct Script;
template <class R, class... P>
struct Script<R (CScriptedEffect::*)(P...)> {
    template <auto S, std::size_t... I>
    static bool Run(CScriptedEffect& e, const Args& a, std::index_sequence<I...>) {
        if constexpr (std::is_same_v<R, bool>) {
            return (e.*S)(Arg<I, P, P...>(a)...);
        } else {
            (e.*S)(Arg<I, P, P...>(a)...);
            return true;
        }
    }
    static constexpr std::size_t kArity = sizeof...(P);
};

}  // namespace detail

// A script called with the row's arguments: a text parameter takes the text, the numbers
// take n in their order. The script's own result where it has one, else true.
template <auto S>
bool Call(CScriptedEffect& e, const Args& a) {
    using Of = detail::Script<decltype(S)>;
    return Of::template Run<S>(e, a, std::make_index_sequence<Of::kArity>{});
}

// One of a script's overloads, by its signature.
template <class F>
constexpr F CScriptedEffect::*Pick(F CScriptedEffect::*script) {
    return script;
}

// The rows in the order of their ids, rows of one id in the order written.
template <std::size_t N>
constexpr std::array<Row, N> ById(const Row (&rows)[N]) {
    std::array<Row, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        std::size_t j = i;
        for (; j > 0 && out[j - 1].id > rows[i].id; --j) out[j] = out[j - 1];
        out[j] = rows[i];
    }
    return out;
}

template <std::size_t N>
constexpr bool EachIdOnce(const std::array<Row, N>& rows) {
    for (std::size_t i = 1; i < N; ++i)
        if (rows[i - 1].id == rows[i].id) return false;
    return true;
}

// The rows of an id: [first, last).
template <std::size_t N>
std::pair<const Row*, const Row*> RowsOf(const std::array<Row, N>& rows, int id) {
    const auto [first, last] =
        std::equal_range(rows.begin(), rows.end(), Row{id}, [](const Row& a, const Row& b) { return a.id < b.id; });
    return {rows.data() + (first - rows.begin()), rows.data() + (last - rows.begin())};
}

// Runs a row: false when its result ends the effect.
inline bool Run(const Row& row, CScriptedEffect& e) {
    Args args = row.args;
    bool result = true;
    for (int i = 0; i < row.times; ++i) {
        result = row.run(e, args);
        args.n[0] += row.step;
    }
    return !row.endsOnFalse || result;
}

}  // namespace effect_table
