#pragma once
// Base of everything that lives in a scene. An object knows whether it still exists, so that
// weak handles (`Ref<T>`) can read as null once it has been destroyed.
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Object;

// Shared by an object and every handle to it; the pointer is cleared when the object goes.
struct ObjectControl {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    uint64_t GetInstanceID() const { return id_; }
    bool IsAlive() const { return control_->object != nullptr && !destroyed_; }

    // Deferred to the end of the current frame (step 6), as scene engines do.
    static void Destroy(Object* object);
    // At once. Use only where the design asks for an immediate destroy.
    static void DestroyImmediate(Object* object);

    const std::shared_ptr<ObjectControl>& Control() const { return control_; }
    bool IsDestroyPending() const { return destroyPending_; }

protected:
    // Called by the owner right before the memory goes; subclasses run their teardown here.
    virtual void DestroyNow() = 0;
    void MarkDestroyed();

private:
    friend class Application;
    friend class GameObject;
    std::string name_;
    uint64_t id_;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    std::shared_ptr<ObjectControl> control_;
};

}  // namespace Engine
