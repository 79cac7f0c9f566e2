/*
 * Builds, links, moves and tears down the tree of scene objects. A new object gets its transform
 * first, then AttachTo hands its ownership to the parent's children or the scene's roots, and
 * Detach takes it back out. These two keep the layout controller counts of the ancestors right as
 * subtrees move. The activation flag is cached on each object and pushed down the tree when it
 * changes, while destruction runs the teardown callbacks over a subtree before releasing it.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayoutInvalidation.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace Engine {

GameObject::GameObject(std::string name, Scene* scene) : scene_(scene) {
    SetName(std::move(name));
}

GameObject::~GameObject() {
    // Children and components go with their owner; mark them so handles read null at once.
    for (auto& c : components_) c->MarkDestroyed();
    MarkDestroyed();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWith(std::move(name), parent, false);
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    return CreateWith(std::move(name), parent, true);
}

// The scene comes from the parent, else the active scene, else the default one. Without a parent
// there must be a scene, because AttachTo stores a root in that scene's list.
GameObject* GameObject::CreateWith(std::string name, Transform* parent, bool rect) {
    Application* app = Application::Current();
    Scene* scene = nullptr;
    if (parent && parent->gameObject()) {
        scene = parent->gameObject()->scene();
    } else if (app) {
        scene = app->Scenes().ActiveScene();
        if (!scene) scene = app->Scenes().DefaultScene();
    }
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* go = owned.get();
    // The transform goes in before any other component, which is what makes it components_[0].
    if (rect) {
        go->AddComponent<RectTransform>();
    } else {
        go->AddComponent<Transform>();
    }
    GameObject* parentObject = parent ? parent->gameObject() : nullptr;
    // A new object's own flag is on, so its state in the hierarchy is simply the parent's, or true
    // for a root.
    go->activeInHierarchy_ = parentObject ? parentObject->activeInHierarchy_ : true;
    go->AttachTo(parentObject, std::move(owned));
    return go;
}

// The back pointer, the transform shortcuts, the kind bits and the list entry are all set before
// any callback, so OnAttached can already look up this component and its siblings.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    if (!transform_ && c->Is(ComponentKind::Transform)) {
        transform_ = static_cast<Transform*>(c);
        if (c->Is(ComponentKind::RectTransform)) {
            rectTransform_ = static_cast<RectTransform*>(c);
            RectTransform::ShapesChanged();  // children now measure against this rectangle
        }
    }
    kinds_ |= c->kinds();
    components_.push_back(std::move(component));
    Application* app = Application::Current();
    if (c->Is(ComponentKind::Behaviour) && app) app->Register(static_cast<Behaviour*>(c));
    // In a build scope both callbacks below are skipped and the component is queued instead, as
    // the tree around it may still be incomplete.
    if (app && app->InBuild()) {
        app->QueueAwake(c);
        return;
    }
    c->OnAttached();
    if (c->IsAlive()) c->OnActivationChanged(activeInHierarchy_);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    InvalidateLayout(LayoutChange::Size);  // a layout group places its active children only
    RefreshActivation();
}

// A move matters only when a group on the direct parent places this object; a size change also
// matters when a controller sits here or below. With no group on the parent and two controllers
// inside, Size touches the version and Position does not.
void GameObject::InvalidateLayout(LayoutChange change) const {
    const bool placedByGroup = parent_ && parent_->layoutGroupsOn_ > 0;
    if (placedByGroup || (change == LayoutChange::Size && layoutControllersIn_ > 0))
        LayoutInvalidation::Touch();
}

// The object itself and each ancestor count the controller: a group switched on in a grandchild of
// a root adds 1 on three objects.
void GameObject::CountLayoutController(bool isGroup, int delta) {
    if (isGroup) layoutGroupsOn_ += delta;
    for (GameObject* g = this; g; g = g->parent_) g->layoutControllersIn_ += delta;
    LayoutInvalidation::Touch();
}

// Moves a whole subtree's count in or out of its ancestors. It starts at parent_, so Detach calls
// it before clearing that pointer and AttachTo after setting it.
void GameObject::AddLayoutControllersAbove(int delta) {
    if (delta == 0) return;
    for (GameObject* g = parent_; g; g = g->parent_) g->layoutControllersIn_ += delta;
}

// Rebuilt from nothing because several components can share a bit, so removing one component does
// not tell whether its bits should go.
void GameObject::RefreshKinds() {
    kinds_ = 0;
    for (auto& c : components_)
        if (c->IsAlive()) kinds_ |= c->kinds();
}

void GameObject::RefreshActivation() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Children depend on this object only through this flag, so when it is unchanged the walk can
    // stop. A child that is switched off itself stays false when its parent goes off, and its
    // subtree gets no second notice.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Ref<GameObject> self(this);
    for (size_t i = 0; i < components_.size() && self; ++i) {
        Component* c = components_[i].get();
        if (c->IsAlive()) c->OnActivationChanged(activeInHierarchy_);
    }
    for (size_t i = 0; i < children_.size() && self; ++i) children_[i]->RefreshActivation();
}

// Parents come before their children, so the first entry is the object the walk began at;
// DestroyNow relies on that for alive[0].
void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (auto& child : children_) child->CollectSubtree(out);
}

void GameObject::DestroyNow() {
    if (!IsAlive()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(subtree);
    // The shared control blocks outlive their objects, so a callback that destroys part of the
    // subtree can be noticed here without touching freed memory.
    std::vector<std::shared_ptr<ObjectControl>> alive;
    alive.reserve(subtree.size());
    for (GameObject* g : subtree) alive.push_back(g->Control());
    Application* app = Application::Current();
    for (size_t i = 0; i < subtree.size(); ++i) {
        if (!alive[i]->object) continue;
        GameObject* g = subtree[i];
        for (size_t k = 0; k < g->components_.size(); ++k) {
            Component* c = g->components_[k].get();
            if (!c->IsAlive()) continue;
            c->OnTornDown();
            if (c->Is(ComponentKind::Behaviour) && app) app->Unregister(static_cast<Behaviour*>(c));
        }
    }
    if (!alive[0]->object) return;  // a handler destroyed us already
    std::unique_ptr<GameObject> self = Detach();
    // `self` goes here, and with it the whole subtree.
}

void GameObject::DestroyComponent(Component* component) {
    if (component == transform_) return;  // an object always keeps its transform
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](auto& c) { return c.get() == component; });
    if (it == components_.end()) return;
    component->OnTornDown();
    if (component->Is(ComponentKind::Behaviour))
        if (Application* app = Application::Current()) app->Unregister(static_cast<Behaviour*>(component));
    component->MarkDestroyed();
    // Searched again because OnTornDown may have added or removed components, which would leave
    // the earlier iterator invalid.
    it = std::find_if(components_.begin(), components_.end(),
                      [component](auto& c) { return c.get() == component; });
    if (it != components_.end()) components_.erase(it);
    RefreshKinds();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

// Gives ownership to the caller, or null when the object is in neither list. scene_ keeps its old
// value, and the layout calls come before parent_ is cleared because they read it.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& container = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(container.begin(), container.end(), [this](auto& g) { return g.get() == this; });
    if (it == container.end()) return nullptr;
    InvalidateLayout(LayoutChange::Size);  // the old parent's group loses a child
    AddLayoutControllersAbove(-layoutControllersIn_);
    std::unique_ptr<GameObject> self = std::move(*it);
    container.erase(it);
    parent_ = nullptr;
    RectTransform::ShapesChanged();  // its rectangle was measured against the old parent's
    return self;
}

// With no new parent the object joins the roots of its current scene_. An index from 0 to the
// list's size inserts there, and anything else appends: with three children, 3 lands at the end,
// as do -1 and 4. The activation flag is not recomputed here.
void GameObject::AttachTo(GameObject* newParent, std::unique_ptr<GameObject> self, int siblingIndex) {
    parent_ = newParent;
    RectTransform::ShapesChanged();
    if (newParent) SetSceneRecursive(newParent->scene_);
    auto& container = newParent ? newParent->children_ : scene_->roots_;
    if (siblingIndex < 0 || siblingIndex > int(container.size())) {
        container.push_back(std::move(self));
    } else {
        container.insert(container.begin() + siblingIndex, std::move(self));
    }
    AddLayoutControllersAbove(layoutControllersIn_);
    InvalidateLayout(LayoutChange::Size);  // the new parent's group gains a child, or its order changed
}

namespace {
// Depth first: an object is tested before its children, and its whole subtree before its next
// sibling. An inactive object hides everything below it.
GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& list, const std::string& name) {
    for (auto& g : list) {
        if (!g->activeInHierarchy()) continue;
        if (g->name() == name) return g.get();
        if (GameObject* found = FindIn(g->children(), name)) return found;
    }
    return nullptr;
}
}  // namespace

// Loaded scenes are searched in their list order and the persistent scene last, so a duplicate
// name resolves to the earliest match.
GameObject* GameObject::Find(const std::string& name) {
    Application* app = Application::Current();
    if (!app) return nullptr;
    for (auto& scene : app->Scenes().LoadedScenes())
        if (GameObject* g = FindIn(scene->roots(), name)) return g;
    if (Scene* p = app->Scenes().PersistentScene())
        if (GameObject* g = FindIn(p->roots(), name)) return g;
    return nullptr;
}

}  // namespace Engine
