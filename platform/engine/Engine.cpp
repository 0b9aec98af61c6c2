/*
 * Keeps the scenes and drives the life of their behaviours, one Step per frame. Refresh creates
 * and activates behaviours, while Deactivate and Retire take them down. Inside a frame, destroys,
 * scene loads and quitting are only noted down; Step carries them out once starts, frame
 * notifications, tasks and due invokes have run. Outside a frame, loads and quitting happen at
 * once, but destroys still wait for the next Step.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>

namespace Platform {

namespace {

// Engines can nest: each remembers the one that was current before it and puts it back when it
// ends.
Engine* g_current = nullptr;

// Keeps the order and drops what is already destroyed. The pointers own nothing, so they hold good
// only as long as something else keeps the objects.
template <class T>
std::vector<T*> Live(const std::vector<std::weak_ptr<T>>& items) {
    std::vector<T*> out;
    for (const auto& w : items)
        if (auto p = w.lock()) out.push_back(p.get());
    return out;
}

}  // namespace

// The shared_ptr built here shares the component's ownership but points at its Behaviour, so the
// weak reference expires with the component and no cast is needed.
void Engine::AppendBehaviours(const GameObject& object, std::vector<std::weak_ptr<Behaviour>>& out) {
    for (const auto& c : object._components)
        if (c->_behaviour != nullptr) out.push_back(std::shared_ptr<Behaviour>(c, c->_behaviour));
}

void Engine::AppendBehavioursBelow(GameObject& object, std::vector<std::weak_ptr<Behaviour>>& out) {
    WalkTree(object, [&](GameObject& o) {
        AppendBehaviours(o, out);
        return true;
    });
}

std::uint64_t Engine::NextRunId() {
    // Atomic, so engines made on different threads still get different ids. The first is 1.
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

Engine::Engine(EngineConfig config)
    : _runId(NextRunId()),
      _previous(g_current),
      _storage(config.persistentDataPath.empty() ? Storage::DefaultDataPath() : config.persistentDataPath,
               std::move(config.storageFault)),
      _preferences(_storage, _log),
      _resources(config.resourcePath.empty() ? Resources::DefaultRoot() : config.resourcePath),
      _system(SystemInfo::FromHost()),
      _tasks(*this) {
    g_current = this;
    // The persistent scene goes in first, so walks over the scenes reach its objects before the
    // others. "Untitled" is an ordinary scene, which the first Single load unloads.
    _scenes.push_back(std::make_unique<Scene>(-1, "DontDestroyOnLoad", true));
    _persistentScene = _scenes.back().get();
    _scenes.push_back(std::make_unique<Scene>(-1, "Untitled", false));
    _activeScene = _scenes.back().get();
}

Engine::~Engine() {
    // Tearing down is silent: notifications belong to Quit(), which a host calls on exit.
    _tasks.Clear();
    // Scenes go before services, so component destructors still find the services in place.
    _scenes.clear();
    _services.Clear();
    if (g_current == this) g_current = _previous;
}

Engine& Engine::Current() { return *g_current; }

Engine* Engine::CurrentOrNull() noexcept { return g_current; }

template <class Fn>
void Engine::Guard(const char* what, Fn&& fn) {
    // An error in one notification ends that step only; the frame goes on.
    try {
        fn();
    } catch (const std::exception& e) {
        _log.Error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        _log.Error(std::string(what) + " failed with an unknown error");
    }
}

// A child is owned by its parent's list, a root by the active scene's. Only a root is given its
// scene here, which is why DontDestroyOnLoad climbs to the root first.
GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    if (parent != nullptr) {
        object->_parent = parent;
        object->_activeInHierarchy = parent->_activeInHierarchy;
        parent->_children.push_back(object);
    } else {
        object->_scene = _activeScene;
        _activeScene->_roots.push_back(object);
    }
    return *object;
}

void Engine::Destroy(GameObject& object) {
    if (object._pendingDestroy) return;
    // The mark makes a second call do nothing and stops Refresh from waking the object's
    // behaviours. The object stays in the tree until ProcessDestroys.
    object._pendingDestroy = true;
    _destroyQueue.push_back(object.weak_from_this());
}

void Engine::Destroy(Component& component) {
    if (component._pendingDestroy) return;
    component._pendingDestroy = true;
    _componentDestroyQueue.push_back(component.weak_from_this());
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->_parent != nullptr) root = root->_parent;
    if (root->_scene == _persistentScene) return;
    // Holds the root alive between leaving one scene's list and joining the other.
    auto self = root->shared_from_this();
    root->Detach();
    root->_scene = _persistentScene;
    _persistentScene->_roots.push_back(self);
}

void Engine::EndConstruction() {
    // Scopes nest, and only the outermost one releases the waiting behaviours. The list is emptied
    // before the walk, so a notification that starts another construction fills a fresh one. A
    // behaviour listed twice is harmless, as Refresh sends only what has changed.
    if (--_constructionDepth > 0) return;
    auto pending = std::exchange(_deferredRefresh, {});
    for (auto* b : Live(pending)) Refresh(*b);
}

void Engine::OnComponentAdded(Component& component) {
    if (auto* b = component._behaviour) {
        auto weak = std::static_pointer_cast<Behaviour>(b->shared_from_this());
        if (_constructionDepth > 0) {
            _deferredRefresh.push_back(weak);
        } else {
            Refresh(*b);
        }
    }
}

void Engine::RefreshActivation(GameObject& object) {
    TreeChanged();  // even when the notifications wait: activeInHierarchy or enabled has changed
    // Gathered before the first notification, because a notification may change the tree under the
    // walk.
    std::vector<std::weak_ptr<Behaviour>> behaviours;
    AppendBehavioursBelow(object, behaviours);
    if (_constructionDepth > 0) {
        _deferredRefresh.insert(_deferredRefresh.end(), behaviours.begin(), behaviours.end());
        return;
    }
    for (auto* b : Live(behaviours)) Refresh(*b);
}

// Compares what the behaviour should be with what it was last told, and sends only the difference.
// Each flag is set before its notification, so a nested call does not send it again. A behaviour
// that is disabled on an active object gets OnCreated, but no OnActivated and no place in the
// start queue until it is enabled.
void Engine::Refresh(Behaviour& b) {
    GameObject& object = b.gameObject();
    if (b._pendingDestroy || object._pendingDestroy || _quit) return;
    if (!b._created && object.activeInHierarchy()) {
        b._created = true;
        Guard("OnCreated", [&] { b.OnCreated(); });
    }
    // The notification above may have changed the flags; read them again.
    const bool shouldBeActive = b._created && b._enabled && object.activeInHierarchy() && !b._pendingDestroy;
    if (shouldBeActive && !b._activeNotified) {
        b._activeNotified = true;
        TreeChanged();
        // One entry at most: a behaviour switched off and on again before RunStarts is not queued
        // twice.
        if (!b._started && !b._startQueued) {
            b._startQueued = true;
            _startQueue.push_back(std::static_pointer_cast<Behaviour>(b.shared_from_this()));
        }
        Guard("OnActivated", [&] { b.OnActivated(); });
    } else if (!shouldBeActive && b._activeNotified) {
        Deactivate(b);
    }
}

void Engine::Deactivate(Behaviour& b) {
    b._activeNotified = false;
    TreeChanged();
    // Tasks stop first, so none of the behaviour's earlier tasks is still running when
    // OnDeactivated is called.
    _tasks.StopOwnedBy(b);
    Guard("OnDeactivated", [&] { b.OnDeactivated(); });
}

void Engine::Retire(const std::vector<std::weak_ptr<Behaviour>>& behaviours) {
    // Tasks end with the deactivation: only an active behaviour can start one.
    for (auto* b : Live(behaviours))
        if (b->_activeNotified) Deactivate(*b);
    // A separate pass, so the whole group has been through deactivation before the first
    // OnObjectDestroyed.
    for (auto* b : Live(behaviours)) {
        if (b->_created) Guard("OnObjectDestroyed", [&] { b->OnObjectDestroyed(); });
        b->_receivers.clear();
    }
    // Last, so that calls the notifications scheduled end as well.
    for (auto* b : Live(behaviours)) _invokes.CancelOwnedBy(*b);
}

std::vector<std::weak_ptr<Behaviour>> Engine::AllBehaviours() const {
    std::vector<std::weak_ptr<Behaviour>> out;
    for (const auto& scene : _scenes)
        for (const auto& root : scene->_roots) AppendBehavioursBelow(*root, out);
    return out;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    VisitActive([&](GameObject& o) {
        // The walk is not cut short; the null test keeps the first match.
        if (found == nullptr && o._tag == tag) found = &o;
    });
    return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    VisitActive([&](GameObject& o) {
        if (o._tag == tag) out.push_back(&o);
    });
    return out;
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') == std::string_view::npos) {
        GameObject* found = nullptr;
        VisitActive([&](GameObject& o) {
            if (found == nullptr && o._name == nameOrPath) found = &o;
        });
        return found;
    }
    // "Ui/Menu/Start" looks for a root "Ui" and asks it for the child "Menu/Start". Roots may
    // share a name, so the search goes on to the next one when this one has no active match.
    const auto slash = nameOrPath.find('/');
    for (auto* root : rootObjects()) {
        if (root->_name != nameOrPath.substr(0, slash) || !root->_activeSelf) continue;
        if (auto* found = root->FindChild(nameOrPath.substr(slash + 1)); found && found->activeInHierarchy())
            return found;
    }
    return nullptr;
}

std::vector<GameObject*> Engine::rootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& scene : _scenes)
        for (const auto& root : scene->_roots) out.push_back(root.get());
    return out;
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : _scenes)
        if (!s->persistent()) out.push_back(s.get());
    return out;
}

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder build) {
    _registeredScenes[buildIndex] = {std::move(name), std::move(build)};
}

void Engine::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (_quit) return;
    if (_inFrame) {
        // Loading now could destroy behaviours the frame is still walking over, so the request
        // waits for ProcessSceneLoads.
        _sceneRequests.emplace_back(buildIndex, mode);
    } else {
        DoLoadScene(buildIndex, mode);
    }
}

void Engine::DoLoadScene(int buildIndex, LoadSceneMode mode) {
    auto it = _registeredScenes.find(buildIndex);
    if (it == _registeredScenes.end()) {
        _log.Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it has not been registered");
        return;
    }
    if (mode == LoadSceneMode::Single) {
        // A list of its own, since UnloadScene erases from _scenes.
        std::vector<Scene*> old = loadedScenes();
        for (auto* scene : old) UnloadScene(*scene);
    }
    Scene* previousActive = _activeScene;
    _scenes.push_back(std::make_unique<Scene>(buildIndex, it->second.first, false));
    Scene& scene = *_scenes.back();
    _activeScene = &scene;  // objects the builder creates belong to the new scene
    {
        // Behaviours wait until the block ends, so OnCreated sees the finished scene, and
        // listeners of the load signal come after that.
        auto scope = Construct();
        Guard("Scene build", [&] { it->second.second(*this); });
    }
    // An additive scene is the active one only while its builder runs.
    if (mode == LoadSceneMode::Additive && previousActive != nullptr) _activeScene = previousActive;
    _sceneLoaded.Emit(scene, mode);
}

void Engine::UnloadScene(Scene& scene) {
    // A copy, because DestroyNow detaches each root from the scene's own list.
    const auto roots = scene._roots;
    for (const auto& root : roots) DestroyNow(*root);
    std::erase_if(_scenes, [&](const auto& s) { return s.get() == &scene; });
    if (_activeScene == &scene) _activeScene = nullptr;
}

void Engine::DestroyNow(GameObject& object) {
    // Detaching may drop the last owner, and the object is in use until the end.
    auto keep = object.shared_from_this();
    std::vector<std::weak_ptr<Behaviour>> behaviours;
    // Every object below is marked first, so no notification can wake one that is going.
    WalkTree(object, [&](GameObject& o) {
        o._pendingDestroy = true;
        AppendBehaviours(o, behaviours);
        return true;
    });
    Retire(behaviours);
    object.Detach();
}

void Engine::ProcessDestroys() {
    // Notifications may destroy more, so this repeats until both queues are empty.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        auto components = std::exchange(_componentDestroyQueue, {});
        for (auto* c : Live(components)) {
            auto keep = c->shared_from_this();
            if (c->_behaviour != nullptr) Retire({std::shared_ptr<Behaviour>(keep, c->_behaviour)});
            auto& list = c->_gameObject->_components;
            std::erase_if(list, [c](const auto& p) { return p.get() == c; });
            TreeChanged();
        }
        auto objects = std::exchange(_destroyQueue, {});
        for (auto* o : Live(objects)) DestroyNow(*o);
    }
}

void Engine::ProcessSceneLoads() {
    // Requests made while these scenes load go into a fresh list and wait for the next frame.
    auto requests = std::exchange(_sceneRequests, {});
    for (const auto& [index, mode] : requests) DoLoadScene(index, mode);
}

void Engine::RunStarts() {
    // Behaviours activated by an OnSceneStart join a new queue and start in the next frame.
    auto queue = std::exchange(_startQueue, {});
    for (auto* b : Live(queue)) {
        b->_startQueued = false;
        if (b->_started || !b->IsActiveAndEnabled()) continue;  // queued again when it is activated
        b->_started = true;
        TreeChanged();
        Guard("OnSceneStart", [&] { b->OnSceneStart(); });
    }
}

void Engine::RebuildFrameList() {
    _frameList.clear();
    for (const auto& scene : _scenes)
        for (const auto& root : scene->_roots)
            WalkTree(*root, [&](GameObject& o) {
                // Nothing below an inactive object can be active, so its whole branch is skipped.
                if (!o._activeInHierarchy) return false;
                for (const auto& c : o._components)
                    if (Behaviour* b = c->_behaviour; b != nullptr && b->_started && b->IsActiveAndEnabled())
                        _frameList.push_back(b);
                return true;
            });
    _frameListStale = false;
}

void Engine::RunFrames() {
    if (_frameListStale) RebuildFrameList();
    // Over the list as it stands: behaviours started or activated meanwhile wait for the
    // next frame. Until something changes the tree or an activation, every behaviour in
    // it is still active, unless it is being destroyed.
    for (Behaviour* b : _frameList) {
        // If one OnFrame disables a behaviour further on, the list turns stale and the rest are
        // asked one by one.
        const bool active = _frameListStale ? b->IsActiveAndEnabled() : !b->_pendingDestroy;
        if (active) Guard("OnFrame", [&] { b->OnFrame(); });
    }
}

void Engine::Step(float unscaledDelta) {
    // Refuses a Step called from inside a frame, as well as one after quitting.
    if (_quit || _inFrame) return;
    if (unscaledDelta < 0.0f) unscaledDelta = 0.0f;
    _inFrame = true;
    _time.frameCount += 1;
    _time.unscaledDeltaTime = unscaledDelta;
    // With a delta of 0.02 and a timeScale of 0.5, game time moves by 0.01 and unscaled time by
    // 0.02. Invokes follow game time, so a timeScale of 0 holds them.
    _time.deltaTime = unscaledDelta * _time.timeScale;
    _time.unscaledTime += unscaledDelta;
    _time.time += static_cast<double>(_time.deltaTime);
    _clock.Advance(unscaledDelta);

    Guard("Frame poll", [&] { _pollers.Emit(); });
    RunStarts();
    RunFrames();
    _tasks.ResumeReady();
    _invokes.RunDue(_time.time);
    // Destroys come before loads and rendering, so what was destroyed this frame is not drawn in
    // it.
    ProcessDestroys();
    ProcessSceneLoads();
    Guard("Render", [&] { _renderers.Emit(); });
    _inFrame = false;
    // Only now, with the frame closed, is a Quit from inside it carried out.
    if (_quitRequested) DoQuit();
}

void Engine::RunFor(double seconds, float delta) {
    // Counts unscaled time in whole steps: 1 second at 0.3 takes four steps and ends near 1.2. The
    // delta must be above zero for time to reach the end.
    const double end = _time.unscaledTime + seconds;
    while (!_quit && _time.unscaledTime < end) Step(delta);
}

void Engine::SetAppPaused(bool paused) {
    for (auto* b : Live(AllBehaviours()))
        if (b->IsActiveAndEnabled()) Guard("OnAppPause", [&] { b->OnAppPause(paused); });
}

void Engine::Quit() {
    if (_quit) return;
    if (_inFrame) {
        _quitRequested = true;
        return;
    }
    DoQuit();
}

void Engine::DoQuit() {
    _quitRequested = false;
    // Set first: a notification below can neither quit again, nor load a scene, nor wake an object.
    _quit = true;
    // Unlike OnAppPause, this reaches inactive behaviours too, provided they were created.
    for (auto* b : Live(AllBehaviours()))
        if (b->_created) Guard("OnAppQuit", [&] { b->OnAppQuit(); });
    DestroyEverything();
}

void Engine::DestroyEverything() {
    // Everything goes below, so the queued destroys have nothing left to do.
    _destroyQueue.clear();
    _componentDestroyQueue.clear();
    for (const auto& scene : _scenes) {
        const auto roots = scene->_roots;
        for (const auto& root : roots) DestroyNow(*root);
    }
}

}  // namespace Platform
