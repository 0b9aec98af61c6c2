#pragma once

#include "core/ManagerHome.h"
#include "core/RunScoped.h"
#include "core/TypeName.h"
#include "platform/engine/Engine.h"

namespace Kelvo::Framework::Utils {

// Base of every manager that lives on a scene object and must exist once. `Instance()`
// finds the instance in the loaded scenes or creates one (below the app manager, see
// ManagerHome), and yields none once the app has begun quitting. Subclasses put their set-up in Init(), which may run
// twice for an instance the accessor creates.
template <class T>
class KelvoMonoSingleton : public Platform::Behaviour {
public:
    [[nodiscard]] static T* Instance() {
        auto& s = SingletonStatics();
        auto* engine = Platform::Engine::CurrentOrNull();
        if (s.applicationIsQuitting || engine == nullptr) {
            Warn("[Singleton] Instance '" + TypeName<T>() +
                 "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        if (s.instance) return s.instance.Get();

        s.instance = engine->template FindObjectOfType<T>();
        if (engine->template FindObjectsOfType<T>().size() > 1) {
            engine->log().Error("[Singleton " + TypeName<T>() + "] Something went wrong, more than 1 instance found!");
            return s.instance.Get();
        }
        if (!s.instance) {
            auto& object = engine->CreateObject("Instance of " + TypeName<T>(), ManagerHome::object());
            s.instance = &object.template AddComponent<T>();
        }
        T* bound = s.instance.Get();
        bound->Init();
        return bound;
    }

    [[nodiscard]] static bool applicationIsQuitting() { return SingletonStatics().applicationIsQuitting; }
    // The bound instance, without searching or creating one.
    [[nodiscard]] static T* BoundInstance() { return SingletonStatics().instance.Get(); }

    virtual void Init() {}

    // The creation hook: the first instance created binds itself; duplicates stay unbound.
    void OnCreated() final {
        auto& s = SingletonStatics();
        if (s.instance) return;
        s.instance = static_cast<T*>(this);
        static_cast<T*>(this)->Init();
    }

    // Any destroyed instance unbinds the bound one; the next access searches again.
    void OnObjectDestroyed() override { SingletonStatics().instance.Reset(); }

    void OnAppQuit() override { SingletonStatics().applicationIsQuitting = true; }

private:
    struct SingletonState {
        bool applicationIsQuitting = false;
        Platform::Ref<T> instance;
    };
    static SingletonState& SingletonStatics() { return RunScoped<SingletonState>(); }
    static void Warn(const std::string& text) {
        if (auto* engine = Platform::Engine::CurrentOrNull()) engine->log().Warning(text);
    }
};

}  // namespace Kelvo::Framework::Utils
