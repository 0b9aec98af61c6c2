#pragma once

#include "platform/engine/Engine.h"

#include <cstdint>

namespace Kelvo::Framework::Utils {

// Static state that lasts for one run of the app: one value of S per S, made anew when a
// new engine (a new run) is current. In the app that is the whole process; a test that
// builds a fresh engine starts from fresh static state.
template <class S>
[[nodiscard]] S& RunScoped() {
    struct Holder {
        std::uint64_t runId = 0;
        S value{};
    };
    static Holder holder;
    const auto* engine = Platform::Engine::CurrentOrNull();
    const std::uint64_t run = engine != nullptr ? engine->runId() : 0;
    if (holder.runId != run) {
        holder.value = S{};
        holder.runId = run;
    }
    return holder.value;
}

}  // namespace Kelvo::Framework::Utils
