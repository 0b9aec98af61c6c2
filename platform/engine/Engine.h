#pragma once

#include "platform/engine/EngineServices.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InvokeScheduler.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TaskScheduler.h"
#include "platform/engine/TreeWalk.h"
#include "platform/log/Log.h"
#include "platform/signal/Signal.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/storage/Storage.h"
#include "platform/system/LocalClock.h"
#include "platform/system/SystemInfo.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

struct EngineConfig {
    // Empty: the defaults of Storage::DefaultDataPath() and Resources::DefaultRoot().
    std::filesystem::path persistentDataPath;
    std::filesystem::path resourcePath;
    // Tests only: the storage's fault point from its first call on, the preferences' read
    // at start included.
    FaultPoint storageFault{};
};

// The engine: the scene tree, the frame loop, time, tasks, delayed calls and the
// platform services. A value a test owns; the newest living engine is Current().
class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;

    explicit Engine(EngineConfig config = {});
    // Releases everything without notifications; call Quit() first for an orderly end.
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    [[nodiscard]] static Engine& Current();
    [[nodiscard]] static Engine* CurrentOrNull() noexcept;
    // Distinct for every engine made in this process: static state of a run keys on it.
    [[nodiscard]] std::uint64_t runId() const noexcept { return _runId; }

    // Objects. A new object without parent is a root of the active scene.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Destroyed at the end of the frame (at once-queued when outside a frame: at the next one).
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    // While a scope lives, creation and activation notifications wait; they run in
    // order when the outermost scope ends, so a builder can set up a whole scene first.
    class [[nodiscard]] ConstructionScope {
    public:
        explicit ConstructionScope(Engine& engine) : _engine(&engine) { ++engine._constructionDepth; }
        ConstructionScope(ConstructionScope&& o) noexcept : _engine(std::exchange(o._engine, nullptr)) {}
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
        ConstructionScope& operator=(ConstructionScope&&) = delete;
        ~ConstructionScope() {
            if (_engine != nullptr) _engine->EndConstruction();
        }

    private:
        Engine* _engine;
    };
    ConstructionScope Construct() { return ConstructionScope(*this); }

    // Finding, over active objects of the loaded scenes in tree order.
    template <class T>
    [[nodiscard]] T* FindObjectOfType() const {
        T* found = nullptr;
        VisitActive([&](GameObject& o) {
            if (found == nullptr) found = o.GetComponent<T>();
        });
        return found;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        VisitActive([&](GameObject& o) {
            for (auto* t : o.GetComponents<T>()) out.push_back(t);
        });
        return out;
    }
    [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
    [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // An active object by name, or by a path of names from a root ("UI/Panel/Label").
    [[nodiscard]] GameObject* Find(std::string_view nameOrPath) const;
    [[nodiscard]] std::vector<GameObject*> rootObjects() const;

    // Scenes, registered by build index and built by code.
    void RegisterScene(int buildIndex, std::string name, SceneBuilder build);
    // Inside a frame the load happens at its end; outside a frame at once.
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    [[nodiscard]] Signal<Scene&, LoadSceneMode>& sceneLoaded() noexcept { return _sceneLoaded; }
    [[nodiscard]] Scene& activeScene() const noexcept { return *_activeScene; }
    [[nodiscard]] std::vector<Scene*> loadedScenes() const;

    // The heartbeat: one frame of `unscaledDelta` seconds.
    void Step(float unscaledDelta);
    // Steps frames of `delta` until at least `seconds` of unscaled time have passed.
    void RunFor(double seconds, float delta);
    [[nodiscard]] const FrameTime& time() const noexcept { return _time; }
    void SetTimeScale(float scale) noexcept { _time.timeScale = scale < 0.0f ? 0.0f : scale; }
    [[nodiscard]] bool inFrame() const noexcept { return _inFrame; }

    // App lifecycle, as the device reports it.
    void SetAppPaused(bool paused);
    void Quit();
    [[nodiscard]] bool HasQuit() const noexcept { return _quit; }

    // Called once per frame before the behaviours (input, network) and after them (render).
    [[nodiscard]] Connection AddFramePoller(std::function<void()> poll) { return _pollers.Connect(std::move(poll)); }
    [[nodiscard]] Connection AddRenderer(std::function<void()> render) { return _renderers.Connect(std::move(render)); }

    [[nodiscard]] Log& log() noexcept { return _log; }
    [[nodiscard]] Storage& storage() noexcept { return _storage; }
    [[nodiscard]] Preferences& preferences() noexcept { return _preferences; }
    [[nodiscard]] Resources& resources() noexcept { return _resources; }
    [[nodiscard]] SystemInfo& system() noexcept { return _system; }
    [[nodiscard]] LocalClock& clock() noexcept { return _clock; }
    [[nodiscard]] TaskScheduler& tasks() noexcept { return _tasks; }
    [[nodiscard]] InvokeScheduler& invokes() noexcept { return _invokes; }
    // Subsystems made on first use (audio, microphone, input, widgets).
    [[nodiscard]] EngineServices& services() noexcept { return _services; }

private:
    friend class Behaviour;   // enabling
    friend class GameObject;  // activating, reparenting, adding components

    // Re-evaluates creation and activation of every behaviour at and below `object`.
    void RefreshActivation(GameObject& object);
    // The tree's order or its set of started, active behaviours changed: the frame list is rebuilt.
    void TreeChanged() noexcept { _frameListStale = true; }
    void OnComponentAdded(Component& component);
    void EndConstruction();
    void Refresh(Behaviour& behaviour);
    void Deactivate(Behaviour& behaviour);
    // The one way out for behaviours (Destroy, scene unload, Quit): OnDeactivated if
    // active, OnObjectDestroyed if created, then their delayed calls and receivers end.
    void Retire(const std::vector<std::weak_ptr<Behaviour>>& behaviours);
    // `visit(GameObject&)` for every active object of the loaded scenes, in tree order.
    template <class Visit>
    void VisitActive(Visit&& visit) const {
        for (const auto& scene : _scenes)
            for (const auto& root : scene->_roots)
                WalkTree(*root, [&](GameObject& o) {
                    if (!o._activeSelf || o._pendingDestroy) return false;
                    visit(o);
                    return true;
                });
    }
    static void AppendBehaviours(const GameObject& object, std::vector<std::weak_ptr<Behaviour>>& out);
    static void AppendBehavioursBelow(GameObject& object, std::vector<std::weak_ptr<Behaviour>>& out);
    std::vector<std::weak_ptr<Behaviour>> AllBehaviours() const;
    void RunStarts();
    void RebuildFrameList();
    void RunFrames();
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    void ProcessSceneLoads();
    void DoLoadScene(int buildIndex, LoadSceneMode mode);
    void UnloadScene(Scene& scene);
    void DestroyEverything();
    void DoQuit();
    template <class Fn>
    void Guard(const char* what, Fn&& fn);

    static std::uint64_t NextRunId();

    std::uint64_t _runId;
    Engine* _previous;
    Log _log;
    Storage _storage;
    Preferences _preferences;
    Resources _resources;
    SystemInfo _system;
    LocalClock _clock;
    FrameTime _time;
    TaskScheduler _tasks;
    InvokeScheduler _invokes;
    Signal<> _pollers;
    Signal<> _renderers;
    Signal<Scene&, LoadSceneMode> _sceneLoaded;
    EngineServices _services{*this};

    std::vector<std::unique_ptr<Scene>> _scenes;  // load order; the persistent scene is first
    Scene* _persistentScene = nullptr;
    Scene* _activeScene = nullptr;
    std::map<int, std::pair<std::string, SceneBuilder>> _registeredScenes;
    std::vector<std::pair<int, LoadSceneMode>> _sceneRequests;

    int _constructionDepth = 0;
    std::vector<std::weak_ptr<Behaviour>> _deferredRefresh;
    std::vector<std::weak_ptr<Behaviour>> _startQueue;
    // The started, active behaviours in tree order, rebuilt only after TreeChanged(). It is
    // never rebuilt during a frame's walk, and nothing is freed before the walk ends.
    std::vector<Behaviour*> _frameList;
    bool _frameListStale = true;
    std::vector<std::weak_ptr<GameObject>> _destroyQueue;
    std::vector<std::weak_ptr<Component>> _componentDestroyQueue;
    bool _inFrame = false;
    bool _quit = false;
    bool _quitRequested = false;
};

}  // namespace Platform
