/*
 * Erases the callable's type by pairing a raw buffer with a pointer to a static table of functions
 * for that type. Assign builds the callable and picks the table; calling, moving and destroying
 * then go through ops_ without knowing the type. A null ops_ means empty, and the buffer's bytes
 * have no meaning in that state. The buffer holds either the callable itself or one pointer to it
 * on the heap, so Capacity must be at least the size of a pointer.
 */
#pragma once
// A move-only function wrapper that keeps its callable inside the object, so creating and
// recycling tweens within capacity never touches the heap. A callable larger than the inline
// buffer still works (it goes to the heap) so an oversized capture costs speed, never correctness.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <typename Signature, std::size_t Capacity = 48>
class InplaceFunction;

template <typename R, typename... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() = default;
    InplaceFunction(std::nullptr_t) {}

    // The first condition keeps this template from taking over moves of the wrapper itself. The
    // second tests the callable as an lvalue because that is how the stored object is invoked.
    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, InplaceFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) InplaceFunction(F&& f) {
        Assign(std::forward<F>(f));
    }

    InplaceFunction(InplaceFunction&& other) noexcept { MoveFrom(other); }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        // Without this check a self-move would destroy the callable and then find nothing to move.
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, InplaceFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) InplaceFunction&
    operator=(F&& f) {
        // The old callable goes first, so if building the new one throws, the wrapper is left
        // empty.
        Reset();
        Assign(std::forward<F>(f));
        return *this;
    }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    ~InplaceFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }

    // Requires a non-empty wrapper, since ops_ is followed unchecked; test with operator bool
    // first. Being const does not protect the callable: a mutable lambda can still change its
    // captures.
    R operator()(Args... args) const { return ops_->invoke(Storage(), std::forward<Args>(args)...); }

    void Reset() {
        if (ops_) {
            ops_->destroy(Storage());
            ops_ = nullptr;
        }
    }

    // True when a callable of this type is kept inline (no allocation).
    template <typename F>
    static constexpr bool FitsInline =
        sizeof(F) <= Capacity &&
        alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        // Must leave src with nothing to destroy, because MoveFrom clears the source's ops_
        // without calling destroy.
        void (*move)(void* dst, void* src) noexcept;
        void (*destroy)(void*) noexcept;
    };

    template <typename F>
    static const Ops* InlineOps() {
        static constexpr Ops ops{
            [](void* p, Args&&... a) -> R { return (*static_cast<F*>(p))(std::forward<Args>(a)...); },
            [](void* dst, void* src) noexcept {
                ::new (dst) F(std::move(*static_cast<F*>(src)));
                static_cast<F*>(src)->~F();
            },
            [](void* p) noexcept { static_cast<F*>(p)->~F(); }};
        return &ops;
    }
    template <typename F>
    static const Ops* HeapOps() {
        static constexpr Ops ops{
            [](void* p, Args&&... a) -> R { return (**static_cast<F**>(p))(std::forward<Args>(a)...); },
            [](void* dst, void* src) noexcept {
                *static_cast<F**>(dst) = *static_cast<F**>(src);
                *static_cast<F**>(src) = nullptr;
            },
            [](void* p) noexcept { delete *static_cast<F**>(p); }};
        return &ops;
    }

    template <typename F>
    void Assign(F&& f) {
        using Fn = std::decay_t<F>;
        // Null function pointers and empty std::functions stay empty here.
        if constexpr (requires(const Fn& g) { g == nullptr; })
            if (f == nullptr) return;
        // A type whose move may throw goes to the heap even when it is small, because the table's
        // move is noexcept. ops_ is set last, so it never describes an object that failed to
        // construct.
        if constexpr (FitsInline<Fn>) {
            ::new (Storage()) Fn(std::forward<F>(f));
            ops_ = InlineOps<Fn>();
        } else {
            *static_cast<Fn**>(Storage()) = new Fn(std::forward<F>(f));
            ops_ = HeapOps<Fn>();
        }
    }
    void MoveFrom(InplaceFunction& other) noexcept {
        if (other.ops_) {
            other.ops_->move(Storage(), other.Storage());
            ops_ = other.ops_;
            other.ops_ = nullptr;
        }
    }
    void* Storage() const { return const_cast<unsigned char*>(storage_); }

    alignas(std::max_align_t) unsigned char storage_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace Engine
