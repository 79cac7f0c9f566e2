/*
 * Keeps one first-in, first-out ring of inactive objects per template, in a registry that Init
 * creates on demand. Spawn reuses the oldest waiting object or instantiates a new one. Despawn
 * finds the way back through the object's PoolMember, switches the object off, queues it and parks
 * it under the template storage. Objects in play sit in no ring; they only refer to their pool.
 */
#include "game/core/SimplePool.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/TemplateStorage.h"

using Engine::GameObject;
using Engine::Vector3;

SimplePool::Pool::Pool(const Engine::Template* tpl, int initialQty) : templateObject(tpl) {
    // At least one slot: the ring indices are taken modulo the size, and growth doubles it, so
    // zero would break both.
    inactive_.resize(initialQty > 0 ? initialQty : 1);
}

void SimplePool::Pool::Enqueue(GameObject* object) {
    if (count_ == int(inactive_.size())) {
        // Grow, keeping FIFO order from head_.
        std::vector<Engine::Ref<GameObject>> bigger(inactive_.size() * 2);
        // Unrolls the ring: with 4 full slots and head_ at 2, slots 2, 3, 0, 1 move to 0 to 3, and
        // the new object then goes into slot 4 of 8.
        for (int i = 0; i < count_; ++i) bigger[i] = inactive_[(head_ + i) % inactive_.size()];
        inactive_.swap(bigger);
        head_ = 0;
    }
    inactive_[(head_ + count_) % inactive_.size()] = Engine::Ref<GameObject>(object);
    ++count_;
}

// The caller must check count_ > 0 first. The result may hold a destroyed object, so its Get()
// needs a null check.
Engine::Ref<GameObject> SimplePool::Pool::Dequeue() {
    Engine::Ref<GameObject> front = inactive_[head_];
    inactive_[head_].Reset();
    head_ = (head_ + 1) % int(inactive_.size());
    --count_;
    return front;
}

GameObject* SimplePool::Pool::Create(Vector3 position, Vector3 rotation) {
    GameObject* object = Engine::Instantiate(*templateObject);
    if (!object) return nullptr;
    object->transform()->SetPosition(position);
    object->transform()->SetEulerAngles(rotation);
    SimplePool::ParkUnderStorage(object);
    auto* member = object->AddComponent<PoolMember>();
    // The pool of this template, found through the registry so the member shares ownership.
    if (pools) {
        auto it = pools->find(templateObject);
        // Links the object only if this pool is still the registered one for its template. An
        // object left without a link is destroyed by SimplePool::Despawn instead of being queued.
        if (it != pools->end() && it->second.get() == this) member->myPool = it->second;
    }
    return object;
}

GameObject* SimplePool::Pool::Spawn(Vector3 position, Vector3 rotation, bool isActive) {
    GameObject* object = nullptr;
    while (count_ > 0 && !object) object = Dequeue().Get();  // skip objects destroyed while waiting
    if (!object) object = Create(position, rotation);
    if (!object) return nullptr;
    // Create has already placed a new object, but a reused one still stands where it was
    // despawned.
    object->transform()->SetPosition(position);
    object->transform()->SetEulerAngles(rotation);
    object->SetActive(isActive);
    return object;
}

void SimplePool::Pool::Despawn(GameObject* object) {
    if (!object->activeSelf()) return;  // already waiting: never queued twice
    object->SetActive(false);
    Enqueue(object);
}

void SimplePool::Pool::DestroyWaiting() {
    while (count_ > 0)
        if (GameObject* object = Dequeue().Get()) Engine::Object::Destroy(object);
}

// Here qty only sizes the ring; no object is made. An existing pool is left as it is, so a later
// call with another qty changes nothing. A null template just ensures that the registry exists.
void SimplePool::Init(const Engine::Template* templateObject, int qty) {
    if (!pools)
        pools = std::make_unique<std::unordered_map<const Engine::Template*, std::shared_ptr<Pool>>>();
    if (templateObject && !pools->count(templateObject))
        (*pools)[templateObject] = std::make_shared<Pool>(templateObject, qty);
}

void SimplePool::ParkUnderStorage(GameObject* object) {
    // With no storage present the object keeps its current parent.
    if (Kestrel::TemplateStorage* storage = Kestrel::TemplateStorage::Instance())
        object->transform()->SetParent(storage->transform(), true);
}

std::vector<GameObject*> SimplePool::Preload(const Engine::Template* templateObject, int qty) {
    Init(templateObject, qty);
    std::vector<GameObject*> made;
    if (!templateObject) return made;
    Pool& pool = *(*pools)[templateObject];
    for (int i = 0; i < qty; ++i) {
        GameObject* object = pool.Create({}, {});
        if (!object) continue;
        object->SetActive(false);
        // Queued directly, because Pool::Despawn ignores objects that are already inactive.
        // Repeated preloads add to the same ring, which grows as needed.
        pool.Enqueue(object);
        made.push_back(object);
    }
    return made;
}

// The object comes back still parented to the storage when there is one, so callers that need
// another parent must set it, as EffectGetCoin::Play does.
GameObject* SimplePool::Spawn(const Engine::Template* templateObject, Vector3 position, Vector3 rotation,
                              bool isActive) {
    Init(templateObject, DEFAULT_POOL_SIZE);
    if (!templateObject) return nullptr;
    return (*pools)[templateObject]->Spawn(position, rotation, isActive);
}

GameObject* SimplePool::Spawn(const Engine::Template* templateObject, bool isActive) {
    return Spawn(templateObject, {}, {}, isActive);
}

void SimplePool::Despawn(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    auto* member = object->GetComponent<PoolMember>();
    if (!member || !member->myPool) {
        Engine::Object::Destroy(object);  // never pooled
        return;
    }
    // Queue first, park second: the object is already inactive when its parent changes.
    member->myPool->Despawn(object);
    ParkUnderStorage(object);
}

void SimplePool::ClearAllPoolType(const Engine::Template* templateObject) {
    if (!templateObject) return;
    if (!pools) {
        Engine::Log::Warning("pool null");
        pools = std::make_unique<std::unordered_map<const Engine::Template*, std::shared_ptr<Pool>>>();
    }
    auto it = pools->find(templateObject);
    if (it == pools->end()) {
        Engine::Log::Warning("not ct,eturn");
        return;
    }
    // Destroys waiting objects only. Those in play survive, and their PoolMember keeps the pool
    // itself alive after the registry entry is gone; the next Spawn of this template starts a new
    // pool.
    it->second->DestroyWaiting();
    pools->erase(it);
}

int SimplePool::GetStackCount(const Engine::Template* templateObject) {
    // Makes sure the registry exists for the lookup below without adding a pool, so asking about
    // an unknown template returns 0 and leaves no entry.
    Init(nullptr, 0);
    if (!templateObject) return 0;
    auto it = pools->find(templateObject);
    return it == pools->end() ? 0 : it->second->StackCount();
}

// Unlike ClearAllPoolType, this destroys no waiting objects; it only drops the registry's
// references to the pools.
void SimplePool::ClearPool() {
    if (pools) pools->clear();
}
