#pragma once

#include <functional>

namespace Kelvo::Framework::Delegates {

// The callbacks through which every asynchronous operation reports back. A delegate may
// be empty; callers test it before calling a stored one.
template <class... Args>
using SimpleDelegate = std::function<void(Args...)>;

}  // namespace Kelvo::Framework::Delegates
