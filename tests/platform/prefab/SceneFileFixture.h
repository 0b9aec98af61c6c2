#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/prefab/ComponentRegistry.h"
#include "platform/prefab/DeviceComponents.h"
#include "platform/prefab/SceneFile.h"
#include "platform/prefab/TypeRegistration.h"
#include "platform/storage/Resources.h"
#include "platform/toolkit/Text.h"
#include "platform/toolkit/ToolkitComponents.h"
#include "platform/widgets/WidgetComponents.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace Testing {

// A behaviour for scene files to configure and call.
class Tally : public Platform::Behaviour {
public:
    int count = 0;
    std::string name;
    Platform::Ref<Platform::Toolkit::Text> label;
    std::vector<Platform::Ref<Platform::GameObject>> marks;
    // What the fields held when the tally was created.
    int countAtCreation = -1;
    bool labelAtCreation = false;

    void Add(int n) { count += n; }
    void Reset() { count = 0; }
    void Rename(const std::string& text) { name = text; }
    void OnCreated() override {
        countAtCreation = count;
        labelAtCreation = static_cast<bool>(label);
    }
};

// An engine whose resource folder holds the files a test writes, a sound and a picture,
// and a registry of the toolkit's and widget package's components and the tally.
class SceneFileFixture : public ::testing::Test {
protected:
    TempDir resources;
    TempDir data;
    Platform::Engine engine{Platform::EngineConfig{data.path(), resources.path()}};
    Platform::Prefab::ComponentRegistry registry = MakeRegistry();
    // Each way out the guard was asked for, and the action it holds back.
    std::vector<std::function<void()>> guarded;

    SceneFileFixture() {
        namespace fs = std::filesystem;
        fs::create_directories(resources.path() / "PimApp");
        for (const char* file : {"PimApp/Click.wav", "PimApp/FormBox.png"})
            fs::copy_file(Platform::Resources::DefaultRoot() / file, resources.path() / file);
    }

    void Write(const std::string& name, const std::string& text) const {
        const auto path = resources.path() / (name + ".json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::vector<Platform::GameObject*> Build(const std::string& name, Platform::GameObject* parent = nullptr,
                                             const Platform::Json::Value::Object& parameters = {}) {
        return Platform::Prefab::Instantiate(engine, registry, name, parent, parameters);
    }

private:
    Platform::Prefab::ComponentRegistry MakeRegistry() {
        Platform::Prefab::ComponentRegistry made;
        Platform::Toolkit::RegisterToolkitComponents(made);
        Platform::RegisterWidgetComponents(made);
        Platform::Prefab::RegisterDeviceComponents(made);
        Platform::Prefab::Register<Tally>(made, "Tally")
            .Field("count", &Tally::count)
            .Field("label", &Tally::label)
            .Field("marks", &Tally::marks)
            .Operation("Add", &Tally::Add)
            .Operation("Reset", &Tally::Reset)
            .Operation("Rename", &Tally::Rename);
        made.SetWayOutGuard(
            [this](Platform::Behaviour&, std::function<void()> action) { guarded.push_back(std::move(action)); });
        return made;
    }
};

}  // namespace Testing
