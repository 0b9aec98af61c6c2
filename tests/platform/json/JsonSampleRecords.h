#pragma once

#include "platform/json/JsonFields.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

struct Pet {
    std::string name = "Rex";
    int legs = 4;

    bool operator==(const Pet&) const = default;

    PIM_JSON_FIELDS(Pet, name, legs)
};

// One field of every kind, most with a default that is not the type's zero, so that a
// test can tell "kept its default" from "set to zero".
struct Household {
    std::string title = "home";
    bool open = true;
    int rooms = 3;
    std::int64_t population = -1;
    std::uint32_t doors = 2;
    double area = 12.5;
    float height = 2.5f;
    std::optional<Pet> pet = Pet{};
    std::optional<std::string> motto;
    std::vector<Pet> pets;
    std::optional<std::vector<int>> numbers;
    std::map<std::string, std::string> labels;

    bool operator==(const Household&) const = default;

    PIM_JSON_FIELDS(Household, title, open, rooms, population, doors, area, height, pet, motto, pets, numbers, labels)
};

}  // namespace Testing
