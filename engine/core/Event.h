#pragma once
// A multicast event: handlers subscribe and get an id back to unsubscribe with.
// Handlers added or removed while the event is being raised take effect for the next raise.
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    Id Subscribe(Handler handler) {
        Id id = ++lastId_;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }
    Id operator+=(Handler handler) { return Subscribe(std::move(handler)); }
    // Room for `count` handlers, so subscribing up to them allocates no list.
    void Reserve(size_t count) { handlers_.reserve(count); }
    void Unsubscribe(Id id) {
        for (auto& slot : handlers_) {
            if (slot.id == id) slot.removed = true;
        }
        if (raising_ == 0) Compact();
    }
    void Clear() {
        for (auto& slot : handlers_) slot.removed = true;
        if (raising_ == 0) Compact();
    }
    bool HasHandlers() const {
        for (auto& slot : handlers_)
            if (!slot.removed) return true;
        return false;
    }
    int Count() const {
        int n = 0;
        for (auto& slot : handlers_) n += slot.removed ? 0 : 1;
        return n;
    }
    void Invoke(Args... args) {
        ++raising_;
        const size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            if (!handlers_[i].removed && handlers_[i].handler) handlers_[i].handler(args...);
        }
        if (--raising_ == 0) Compact();
    }
    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

private:
    struct Slot {
        Id id;
        Handler handler;
        bool removed = false;
    };
    void Compact() {
        std::erase_if(handlers_, [](const Slot& s) { return s.removed; });
    }
    std::vector<Slot> handlers_;
    Id lastId_ = 0;
    int raising_ = 0;
};

}  // namespace Engine
