#pragma once

#include <memory>

namespace Platform {

class Component;
class GameObject;

// A weak reference to a scene object or component: reads as empty once the object has
// been destroyed, never dangles. Built from the object itself.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) { Reset(object); }   // NOLINT: implicit, like a pointer
    Ref(T& object) { Reset(&object); }  // NOLINT

    void Reset(T* object = nullptr) {
        if (object == nullptr) {
            _weak.reset();
            _raw = nullptr;
            return;
        }
        _weak = object->weak_from_this();
        _raw = object;
    }

    [[nodiscard]] T* Get() const noexcept { return _weak.expired() ? nullptr : _raw; }
    [[nodiscard]] T* operator->() const noexcept { return Get(); }
    [[nodiscard]] T& operator*() const noexcept { return *Get(); }
    [[nodiscard]] explicit operator bool() const noexcept { return Get() != nullptr; }
    [[nodiscard]] bool operator==(const Ref& other) const noexcept { return Get() == other.Get(); }
    [[nodiscard]] bool operator==(const T* other) const noexcept { return Get() == other; }

private:
    // The control block is the object's own (GameObject or Component): the weak pointer
    // only observes it, _raw carries the derived type without a cast on every access.
    std::weak_ptr<const void> _weak;
    T* _raw = nullptr;
};

}  // namespace Platform
