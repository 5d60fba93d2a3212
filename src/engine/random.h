#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace vantrel {

/// Random numbers that repeat exactly from a seed on every target, which the standard distributions do not.
class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    /// Uniform in [0, 1).
    double uniform() { return static_cast<double>(engine_()) / (static_cast<double>(std::mt19937::max()) + 1); }
    /// Uniform in [low, high).
    double between(double low, double high) { return low + uniform() * (high - low); }
    /// Uniform among 0 .. count - 1.
    std::size_t index(std::size_t count) { return static_cast<std::size_t>(uniform() * static_cast<double>(count)); }
    bool one_in(double count) { return uniform() * count < 1; }

    /// Takes a uniformly drawn element out of a pool that is not empty.
    template <class T>
    T take(std::vector<T>& pool) {
        const auto drawn = pool.begin() + static_cast<std::ptrdiff_t>(index(pool.size()));
        T taken = std::move(*drawn);
        pool.erase(drawn);
        return taken;
    }

    template <class T>
    std::vector<T> shuffled(std::vector<T> pool) {
        std::vector<T> result;
        result.reserve(pool.size());
        while (!pool.empty()) result.push_back(take(pool));
        return result;
    }

private:
    std::mt19937 engine_;
};

}  // namespace vantrel
