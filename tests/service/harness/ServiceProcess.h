#pragma once

#include "support/ChildProcess.h"

namespace Testing {

// The real pimapp-service executable as a child process.
class ServiceProcess : public ChildProcess {
public:
    explicit ServiceProcess(const std::vector<std::string>& arguments)
        : ChildProcess(PIM_SERVICE_EXECUTABLE, arguments) {}
};

}  // namespace Testing
