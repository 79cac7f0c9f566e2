#pragma once
// A count that goes up whenever something layout reads may have changed (a rectangle's size,
// anchors or pivot, a child added, removed, reordered or switched on or off, a layout component's
// settings, a graphic's preferred size). Canvases lay themselves out only when it moved since
// their last pass, so a still screen costs no layout at all.
#include <cstdint>

namespace Engine {

class LayoutInvalidation {
public:
    static uint64_t Version() { return version_; }
    static void Touch() { ++version_; }

private:
    static inline uint64_t version_ = 1;
};

}  // namespace Engine
