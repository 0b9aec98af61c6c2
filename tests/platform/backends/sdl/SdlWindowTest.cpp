#include "platform/backends/sdl/SdlWindow.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace Platform;

namespace {

// The variables a display is found by, unset for the test and set back after it.
class NoDisplayEnvironment {
public:
    NoDisplayEnvironment() {
        for (const char* name :
             {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR"}) {
            const char* value = std::getenv(name);
            _saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    NoDisplayEnvironment(const NoDisplayEnvironment&) = delete;
    NoDisplayEnvironment& operator=(const NoDisplayEnvironment&) = delete;
    ~NoDisplayEnvironment() {
        for (const auto& [name, value] : _saved)
            if (value) setenv(name.c_str(), value->c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

// A headless machine (no X, no Wayland session): the run says "no display" once in its
// own log, and the display libraries print nothing of their own to the console.
TEST(SdlWindowWithoutADisplay, OpensNoneAndLeavesTheConsoleQuiet) {
    std::FILE* caught = std::tmpfile();
    ASSERT_NE(caught, nullptr);
    std::string whyNot;
    {
        NoDisplayEnvironment none;
        std::fflush(stderr);
        const int console = dup(STDERR_FILENO);
        dup2(fileno(caught), STDERR_FILENO);
        const auto window = SdlWindow::Open("test", 320, 200, whyNot);
        std::fflush(stderr);
        dup2(console, STDERR_FILENO);
        close(console);
        EXPECT_EQ(window, nullptr);
    }
    std::rewind(caught);
    std::string printed;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, caught) != nullptr) printed += buffer;
    std::fclose(caught);
    EXPECT_EQ(printed, "");
    EXPECT_FALSE(whyNot.empty());
}

}  // namespace
