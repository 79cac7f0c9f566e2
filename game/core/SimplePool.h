/*
 * Hands out and takes back instances of engine templates through static functions, with the Pool
 * objects held in one map shared by the whole program. The typed Spawn overloads call the untyped
 * ones and then fetch a component, so both kinds take the same path. Pool keeps its queue
 * operations private and opens them to SimplePool, while PoolMember is a component that carries a
 * reference to a Pool.
 */
#pragma once
// Keeps scene objects for reuse: one pool per template, first-in first-out, every pooled object
// parked under the TemplateStorage object. After warm-up a spawn creates nothing.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

class SimplePool {
public:
    static constexpr int DEFAULT_POOL_SIZE = 3;

    class Pool {
    public:
        Pool(const Engine::Template* templateObject, int initialQty);
        Engine::GameObject* Spawn(Engine::Vector3 position, Engine::Vector3 rotation, bool isActive);
        void Despawn(Engine::GameObject* object);
        int StackCount() const { return count_; }
        // A borrowed pointer: the pool does not own the template, so the template has to outlive
        // every use of this.
        const Engine::Template* templateObject;

    private:
        friend class SimplePool;
        Engine::GameObject* Create(Engine::Vector3 position, Engine::Vector3 rotation);
        void Enqueue(Engine::GameObject* object);
        Engine::Ref<Engine::GameObject> Dequeue();
        void DestroyWaiting();
        // A ring buffer, so steady-state reuse never allocates.
        std::vector<Engine::Ref<Engine::GameObject>> inactive_;
        int head_ = 0;
        // Kept apart from the vector's size, which in a ring is its capacity. With 4 slots, head_
        // 3 and count_ 2, the waiting objects sit in slots 3 and 0.
        int count_ = 0;
    };

    class PoolMember final : public Engine::Component {
    public:
        std::shared_ptr<Pool> myPool;  // shared: an in-use object keeps a forgotten pool alive
    };

    static std::vector<Engine::GameObject*> Preload(const Engine::Template* templateObject, int qty);
    static Engine::GameObject* Spawn(const Engine::Template* templateObject, Engine::Vector3 position,
                                     Engine::Vector3 rotation, bool isActive = true);
    static Engine::GameObject* Spawn(const Engine::Template* templateObject, bool isActive = true);
    template <typename T>
    static T* Spawn(const Engine::Template* templateObject, bool isActive = true) {
        // A null from the untyped Spawn is passed on, so callers must check the result before
        // using it.
        Engine::GameObject* go = Spawn(templateObject, isActive);
        return go ? go->GetComponent<T>() : nullptr;
    }
    template <typename T>
    static T* Spawn(const Engine::Template* templateObject, Engine::Vector3 position,
                    Engine::Vector3 rotation, bool isActive = true) {
        Engine::GameObject* go = Spawn(templateObject, position, rotation, isActive);
        return go ? go->GetComponent<T>() : nullptr;
    }
    static void Despawn(Engine::GameObject* object);
    static void ClearAllPoolType(const Engine::Template* templateObject);
    static int GetStackCount(const Engine::Template* templateObject);
    static void ClearPool();

private:
    static void Init(const Engine::Template* templateObject, int qty);
    static void ParkUnderStorage(Engine::GameObject* object);
    // Null until a map is assigned. The key is the template's address, so two templates with equal
    // contents have separate pools.
    static inline std::unique_ptr<std::unordered_map<const Engine::Template*, std::shared_ptr<Pool>>> pools;
};
