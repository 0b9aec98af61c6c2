#pragma once

namespace Platform::Toolkit {
class Dropdown;
}

namespace Kelvo::Framework::UI {

// Empties a dropdown of the recovery panels and puts its caption back to the localized
// prompt (the caption's KelvoLocalize), so no answer of an earlier attempt shows.
class DropdownPrompt {
public:
    static void Reset(Platform::Toolkit::Dropdown& dropdown);
};

}  // namespace Kelvo::Framework::UI
