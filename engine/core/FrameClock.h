#pragma once
// Where frame deltas come from: a fixed step for tests and headless runs, the monotonic clock
// for the window.
#include <chrono>
#include <cstdint>
#include <optional>

namespace Engine {

class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Nanoseconds that passed since the previous frame.
    virtual int64_t NextDeltaNs() = 0;
    // Whether time passes on its own. A simulated clock moves only as frames run, as fast as the
    // machine can run them, so work on other threads is never done "in time" by itself.
    virtual bool realTime() const { return false; }
    // The monotonic moment of the last NextDeltaNs, on the timeline input events are stamped on;
    // nothing for a simulated clock, whose timeline is the sum of its steps.
    virtual std::optional<int64_t> LastTickNs() const { return std::nullopt; }
};

// Exactly `fps` frames per simulated second: frame n ends at floor(n * 1e9 / fps) ns, so
// whole seconds land exactly on frame boundaries.
class FixedStepClock final : public FrameClock {
public:
    explicit FixedStepClock(int fps = 60) : fps_(fps) {}
    int64_t NextDeltaNs() override {
        ++frame_;
        int64_t end = frame_ * 1'000'000'000LL / fps_;
        int64_t delta = end - last_;
        last_ = end;
        return delta;
    }
    int fps() const { return fps_; }

private:
    int fps_;
    int64_t frame_ = 0;
    int64_t last_ = 0;
};

// Real elapsed time, capped so that a stall (debugger, dragged window) is not one huge step.
class MonotonicClock final : public FrameClock {
public:
    explicit MonotonicClock(int64_t maxDeltaNs = 333'333'333) : maxDelta_(maxDeltaNs) {}
    int64_t NextDeltaNs() override {
        auto now = std::chrono::steady_clock::now();
        tick_ = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
        if (!started_) {
            started_ = true;
            last_ = now;
            return 1'000'000'000LL / 60;
        }
        int64_t delta = std::chrono::duration_cast<std::chrono::nanoseconds>(now - last_).count();
        last_ = now;
        return delta > maxDelta_ ? maxDelta_ : delta;
    }
    bool realTime() const override { return true; }
    std::optional<int64_t> LastTickNs() const override { return tick_; }

private:
    int64_t maxDelta_;
    int64_t tick_ = 0;
    bool started_ = false;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace Engine
