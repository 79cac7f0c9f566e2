#pragma once
// What the objects of one application share, kept apart from every other application's: the
// engine's modules keep their state here (the tween world, the registries of enabled canvases and
// raycasters) instead of in process-wide statics, so two applications in one process (tests make
// many) never see each other's. A part is made on first use, or up front by an owner that wants a
// fixed order; the parts go last made first. The owner makes the state before its application and
// drops it after, so every object has left it when it goes (an application given none owns one).
#include <memory>
#include <vector>

namespace Engine {

class SharedState {
public:
    SharedState() = default;
    ~SharedState();
    SharedState(const SharedState&) = delete;
    SharedState& operator=(const SharedState&) = delete;

    // The part of type T, made on first use.
    template <typename T>
    T& Get() {
        if (T* found = Find<T>()) return *found;
        auto made = std::make_unique<T>();
        parts_.push_back({&KEY<T>, made.get(), [](void* part) { delete static_cast<T*>(part); }});
        return *made.release();
    }
    // The part of type T, or null while none is made.
    template <typename T>
    T* Find() const {
        for (const Part& part : parts_)
            if (part.key == &KEY<T>) return static_cast<T*>(part.object);
        return nullptr;
    }
    int PartCount() const { return static_cast<int>(parts_.size()); }

    // The current application's; with none, the one of code that runs outside any application
    // (a tool advancing tweens by hand).
    static SharedState& Current();

private:
    template <typename T>
    static inline const char KEY = 0;  // its address tells the parts apart
    struct Part {
        const void* key;
        void* object;
        void (*destroy)(void*);
    };
    std::vector<Part> parts_;
};

}  // namespace Engine
