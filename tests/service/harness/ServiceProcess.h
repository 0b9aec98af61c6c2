#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace Testing {

// The real pimapp-service executable as a child process, its standard error read line
// by line. A child still running at the end is killed.
class ServiceProcess {
public:
    explicit ServiceProcess(const std::vector<std::string>& arguments);
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;
    ~ServiceProcess();

    // Reads output until a line containing `text` (returned), or the end of output ("").
    std::string ReadUntil(const std::string& text);
    // Everything the process wrote so far and up to its end.
    std::string ReadToEnd();
    void Signal(int signal) const;
    // The exit status, or -1 when the process did not exit normally.
    int Wait();

private:
    bool ReadLine(std::string& line);

    pid_t _pid = -1;
    int _output = -1;
    std::string _pending;
    std::string _seen;
};

}  // namespace Testing
