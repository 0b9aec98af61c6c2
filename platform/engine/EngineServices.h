#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace Platform {

class Engine;

// Per-engine subsystems (audio mixer, microphone, input, ...) made on first use with the
// engine they serve and destroyed with it, newest first, after the scenes are gone.
class EngineServices {
public:
    explicit EngineServices(Engine& engine) : _engine(engine) {}
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;
    ~EngineServices() { Clear(); }

    template <class T>
    [[nodiscard]] T& Get() {
        if (T* found = Find<T>()) return *found;
        auto service = std::make_shared<T>(_engine);
        T& ref = *service;
        _items.emplace_back(std::type_index(typeid(T)), std::move(service));
        return ref;
    }

    template <class T>
    [[nodiscard]] T* Find() const noexcept {
        for (const auto& [type, service] : _items)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(service.get());
        return nullptr;
    }

    void Clear() {
        while (!_items.empty()) _items.pop_back();
    }

private:
    Engine& _engine;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> _items;
};

}  // namespace Platform
