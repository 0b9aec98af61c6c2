#pragma once

#include <initializer_list>
#include <vector>

namespace Kelvo::Framework::UI {

// A value over time through keys with flat tangents: between two neighbouring keys it
// eases as y1 + (y2 - y1)(3s² - 2s³); before the first key and after the last the end
// values hold.
class KeyframeCurve {
public:
    struct Key {
        float time;
        float value;
    };

    KeyframeCurve(std::initializer_list<Key> keys) : _keys(keys) {}

    [[nodiscard]] float Evaluate(float time) const;

private:
    std::vector<Key> _keys;  // by time
};

}  // namespace Kelvo::Framework::UI
