// The one way a test changes a global or a seam: save it in a RestoreGuard first, and
// the guard puts the saved value back when it goes out of scope (in reverse order of
// saving), so every test leaves the program as it found it and runs in any order.
//
//     tol::test::RestoreGuard restore;        // a fixture member, or a local
//     restore.Save(g_serviceType, GetUISeams());
//     g_serviceType = ServiceType::Brazil;
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace tol::test {

class RestoreGuard {
public:
    RestoreGuard() = default;
    template <class... T>
    explicit RestoreGuard(T&... values) {
        Save(values...);
    }
    RestoreGuard(const RestoreGuard&) = delete;
    RestoreGuard& operator=(const RestoreGuard&) = delete;
    ~RestoreGuard() { RestoreNow(); }

    template <class... T>
    void Save(T&... values) {
        (SaveOne(values), ...);
    }

    // Puts every saved value back now (the guard is then empty).
    void RestoreNow() {
        while (!restores_.empty()) {
            restores_.back()();
            restores_.pop_back();
        }
    }

private:
    template <class T>
    void SaveOne(T& value) {
        restores_.push_back([&value, saved = value]() mutable { value = std::move(saved); });
    }
    // A fixed array (a name buffer) is saved element by element.
    template <class T, size_t N>
    void SaveOne(T (&value)[N]) {
        restores_.push_back([&value, saved = std::to_array(value)] { std::copy(saved.begin(), saved.end(), value); });
    }

    std::vector<std::function<void()>> restores_;
};

}  // namespace tol::test
