#pragma once
// A weak handle to a scene object: reads as null once the target has been destroyed,
// so "skip objects that no longer exist" is a null check, never a dangling pointer.
#include <memory>

#include "engine/core/Object.h"

namespace Engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            control_ = static_cast<const Object*>(target)->Control();
            target_ = target;
        }
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return control_ && control_->object && target_->IsAlive() ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        control_.reset();
        target_ = nullptr;
    }

private:
    std::shared_ptr<ObjectControl> control_;
    T* target_ = nullptr;
};

}  // namespace Engine
