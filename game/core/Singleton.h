/*
 * Gives each derived type T one shared instance, looked up lazily and cached in two statics that
 * SetInstance writes together. A call to Instance() returns the cached pointer, else adopts an
 * object already in the scene, else instantiates the template named by the attribute. Awake does
 * not register anything; it only checks for duplicates and then calls the OnAwake hook.
 */
#pragma once
// Base of scene managers that must exist once. `Instance()` finds the live one, or makes one
// from the template named by the type's `SingletonAttribute`; a second copy destroys itself.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/core/SingletonAttribute.h"

template <typename T>
class Singleton : public Engine::Behaviour {
public:
    static T* Instance() {
        // The flag spares the scene search on later calls.
        if (_instantiated) return _instance;
        Engine::Application* app = Engine::Application::Current();
        // Without a running application there is no scene to search, so callers must be ready for
        // null.
        if (!app) return nullptr;
        const SingletonAttribute* attribute = AttributeOf();
        auto found = app->FindObjectsOfType<T>();
        if (!found.empty()) {
            SetInstance(found.front());
            for (size_t i = 1; i < found.size(); ++i)
                Engine::Object::DestroyImmediate(found[i]->gameObject());
            if (attribute && attribute->IsDontDestroy)
                app->Scenes().DontDestroyOnLoad(_instance->gameObject());
            return _instance;
        }
        // A type with no attribute, or with an empty name, can only be found in the scene and is
        // never created here.
        if (!attribute || attribute->Name.empty()) return nullptr;
        const Engine::Template* tpl = Engine::Resources::Load(std::string(attribute->Name));
        if (!tpl) return nullptr;
        Engine::GameObject* copy = Engine::Instantiate(*tpl);
        T* component = copy ? copy->GetComponent<T>() : nullptr;
        if (copy) copy->SetName(FullTypeName());
        // If the template lacks a T, this stores null and leaves the flag false, so the next call
        // searches again.
        SetInstance(component);
        return _instance;
    }
    static bool Instantiated() { return _instantiated; }

protected:
    // The creation handler; subclasses that extend it call it first.
    void Awake() override {
        // isDestroy is settled before OnAwake, which runs for a duplicate too; a subclass can read
        // the flag there to tell the two apart.
        isDestroy = false;
        if (Engine::Application* app = Engine::Application::Current()) {
            if (app->FindObjectsOfType<T>().size() > 1) {
                isDestroy = true;
                Engine::Object::Destroy(gameObject());
            }
        }
        OnAwake();
    }
    virtual void OnAwake() {}
    virtual void Init() {}
    void OnDestroy() override {
        _instantiated = false;
        if (_instance == static_cast<T*>(this)) _instance = nullptr;
    }

    bool isDestroy = false;

private:
    static void SetInstance(T* value) {
        _instance = value;
        _instantiated = value != nullptr;
    }
    static const SingletonAttribute* AttributeOf() {
        // The branch is chosen at compile time, so a T without an Attribute member still compiles.
        if constexpr (HasSingletonAttribute<T>) {
            return &T::Attribute;
        } else {
            return nullptr;
        }
    }
    static std::string FullTypeName() {
        int status = 0;
        // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If it fails,
        // the raw type name is used instead.
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    }

    static inline T* _instance = nullptr;
    static inline bool _instantiated = false;
};
