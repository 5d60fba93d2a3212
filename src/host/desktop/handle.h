#pragma once

#include <memory>

namespace vantrel {

template <auto release>
struct Releaser {
    template <class Object>
    void operator()(Object* object) const {
        release(object);
    }
};

/// Owns an object of a C library, which `release` frees.
template <class Object, auto release>
using Handle = std::unique_ptr<Object, Releaser<release>>;

}  // namespace vantrel
