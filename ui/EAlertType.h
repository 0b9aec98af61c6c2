#pragma once

namespace Kelvo::Framework::UI {

// The looks of the alert popup; the values index its groups, labels and sounds.
enum class EAlertType { None = 0, Progress = 1, Success = 2, Error = 3 };

}  // namespace Kelvo::Framework::UI
