// The app's road against the service as a cluster: instances on one PostgreSQL server
// behind nginx, started by scripts/start-cluster.sh.
#include "app/HeadlessPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/storage/FileReader.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "web/PimComunications.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

using Kelvo::Framework::Managers::PimComunications;
using ::testing::HasSubstr;

namespace {

std::string ScriptPath(const std::string& name) { return std::string(PIM_SOURCE_DIR) + "/scripts/" + name; }

// A cluster of two for the test's life.
class Cluster {
public:
    Cluster() {
        const std::string command = "PIMAPP_SERVICE='" + std::string(PIM_SERVICE_EXECUTABLE) + "' bash '" +
                                    ScriptPath("start-cluster.sh") + "' 2 '" + _dir.path().string() + "' >/dev/null";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("the cluster did not start");
        std::istringstream lines(Platform::FileReader::ReadAll(_dir.path() / "cluster.env").bytes);
        for (std::string line; std::getline(lines, line);) {
            const auto equals = line.find('=');
            if (equals != std::string::npos) _values[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    Cluster(const Cluster&) = delete;
    Cluster& operator=(const Cluster&) = delete;
    ~Cluster() {
        const std::string command = "bash '" + ScriptPath("stop-cluster.sh") + "' '" + _dir.path().string() + "'";
        (void)std::system(command.c_str());
    }
    [[nodiscard]] std::string Value(const std::string& name) const {
        const auto found = _values.find(name);
        return found == _values.end() ? std::string() : found->second;
    }

private:
    Testing::TempDir _dir;
    std::map<std::string, std::string> _values;
};

// One run of the app against the cluster's balancer (the probe is an instance's own).
struct ClusterAppRun {
    ClusterAppRun(const Cluster& cluster, const std::filesystem::path& data)
        : engine(Platform::EngineConfig{data, Platform::Resources::DefaultRoot()}) {
        auto settings = PimComunications::Settings();
        const std::string url = cluster.Value("PIMAPP_CLUSTER_URL");
        settings.developmentHost = settings.productionHost = url.substr(url.find("://") + 3);
        settings.probeUrl = cluster.Value("PIMAPP_CLUSTER_PROBE");
        settings.appToken = cluster.Value("PIMAPP_CLUSTER_TOKEN");
        settings.caFile = cluster.Value("PIMAPP_CLUSTER_CA");
        PimComunications::UseSettings(settings);
    }
    int PlayRoad() {
        const auto text = engine.resources().LoadText("scripts/road");
        return text ? PlayHeadless(engine, {Script::Parse(*text), std::nullopt, 0.0}) : -1;
    }
    [[nodiscard]] std::vector<std::string> Answers() const {
        std::vector<std::string> out;
        for (const auto& line : log.Lines())
            if (line.text.starts_with("Sessions report answered: ")) out.push_back(line.text.substr(26));
        return out;
    }

    Platform::Engine engine;
    Testing::LogCapture log{engine.log()};
};

// Two runs, as in the single-service road: the second uploads the stretch the first
// stored at its end, through whichever instance the balancer picks.
TEST(ClusterRoad, TheRoadLogsInAndItsSessionsAreAcceptedThroughTheBalancer) {
    const Cluster cluster;
    Testing::TempDir data;
    {
        ClusterAppRun first(cluster, data.path());
        ASSERT_EQ(first.PlayRoad(), 0);
        EXPECT_TRUE(first.log.Contains("Logged in as demo"));
        const auto answers = first.Answers();
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_THAT(answers[1], HasSubstr("\"processed\":1"));
    }
    ClusterAppRun second(cluster, data.path());
    ASSERT_EQ(second.PlayRoad(), 0);
    const auto answers = second.Answers();
    ASSERT_FALSE(answers.empty());
    EXPECT_THAT(answers[0], HasSubstr("\"processed\":1"));
    EXPECT_TRUE(second.log.Contains("4"));  // the seed's three trophies and one for the session taken
}

}  // namespace
