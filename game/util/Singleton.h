#pragma once
// The one way to an object the game has once and reaches from other scenes (the player store, the
// content database, the sound manager, the battle for the screen hub). The object registers itself
// when it is created (`RegisterInstance`, from its creation handler or constructor) and its
// registration goes when it is destroyed (`ClearInstance`, and in any case with the object), so a
// lookup after a scene unload or the end of a session finds nothing rather than a dangling pointer.
// `Instance()` reads the registration; while there is none, a type that knows how to find or make
// itself (a private static `FindOrMake`, reached as a friend) is asked to.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/util/SingletonAttribute.h"

template <typename T>
class SingleInstance {
public:
    static T* Instance() {
        if (instance_) return instance_;
        if constexpr (requires { T::FindOrMake(); }) return T::FindOrMake();
        return nullptr;
    }
    static bool Instantiated() { return instance_ != nullptr; }

protected:
    SingleInstance() = default;
    ~SingleInstance() { ClearInstance(); }
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // The newest object made is the one reached (a scene loaded again replaces the old one's).
    void RegisterInstance() {
        instance_ = static_cast<T*>(this);
        registered_ = this;
    }
    void ClearInstance() {
        if (registered_ != this) return;
        instance_ = nullptr;
        registered_ = nullptr;
    }

private:
    static inline T* instance_ = nullptr;
    static inline const SingleInstance* registered_ = nullptr;  // compared without touching T
};

// Base of the scene managers that must exist once: the first one registers when it is created, a
// copy made while another lives destroys itself, and while none is registered `Instance()` finds
// a live one or makes one from the template named by the type's `SingletonAttribute`.
template <typename T>
class Singleton : public Engine::Behaviour, public SingleInstance<T> {
    friend class SingleInstance<T>;

protected:
    // The creation handler; subclasses that extend it call it first.
    void Awake() override {
        isDestroy = false;
        if (Engine::Application* app = Engine::Application::Current()) {
            if (app->FindObjectsOfType<T>().size() > 1) {
                isDestroy = true;
                Engine::Object::Destroy(gameObject());
            }
        }
        if (!isDestroy && !SingleInstance<T>::Instantiated()) this->RegisterInstance();
        OnAwake();
    }
    virtual void OnAwake() {}
    virtual void Init() {}
    void OnDestroy() override { this->ClearInstance(); }

    bool isDestroy = false;

private:
    static T* FindOrMake() {
        Engine::Application* app = Engine::Application::Current();
        if (!app) return nullptr;
        const SingletonAttribute* attribute = AttributeOf();
        auto found = app->FindObjectsOfType<T>();
        if (!found.empty()) {
            T* first = found.front();
            first->RegisterInstance();
            for (size_t i = 1; i < found.size(); ++i)
                Engine::Object::DestroyImmediate(found[i]->gameObject());
            if (attribute && attribute->IsDontDestroy) app->Scenes().DontDestroyOnLoad(first->gameObject());
            return first;
        }
        if (!attribute || attribute->Name.empty()) return nullptr;
        const Engine::Template* tpl = Engine::Resources::Load(std::string(attribute->Name));
        if (!tpl) return nullptr;
        Engine::GameObject* copy = Engine::Instantiate(*tpl);
        T* component = copy ? copy->GetComponent<T>() : nullptr;
        if (copy) copy->SetName(FullTypeName());
        if (component) component->RegisterInstance();
        return component;
    }
    static const SingletonAttribute* AttributeOf() {
        if constexpr (HasSingletonAttribute<T>) {
            return &T::Attribute;
        } else {
            return nullptr;
        }
    }
    static std::string FullTypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    }
};
