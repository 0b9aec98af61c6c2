#pragma once

#include <memory>

namespace Kelvo::Framework::Utils {

// A plain object made once, on first use, with T's parameterless constructor.
template <class T>
class KelvoSingleton {
public:
    [[nodiscard]] static T& Instance() {
        auto& slot = Slot();
        if (!slot) slot = std::make_unique<T>();
        return *slot;
    }
    // The next access makes a new instance.
    static void Destroy() { Slot().reset(); }

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

}  // namespace Kelvo::Framework::Utils
