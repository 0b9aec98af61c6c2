#pragma once

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace Testing {

// A program of the build as a child process, its standard output and error read line by
// line. Every read and the wait for its end give up after LIMIT seconds, so a child that
// hangs fails its test instead of stopping the suite; a child still running at the end
// is killed.
class ChildProcess {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    // `environment` is set on top of this process's own.
    ChildProcess(std::string program, const std::vector<std::string>& arguments, const Environment& environment = {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // Reads output until a line containing `text` (returned), or the end of output ("").
    std::string ReadUntil(const std::string& text);
    // Everything the process wrote so far and up to its end.
    std::string ReadToEnd();
    void Signal(int signal) const;
    // The exit status, or -1 when the process did not exit normally (or was killed at
    // the limit).
    int Wait();

    static constexpr int LIMIT = 60;

private:
    bool ReadLine(std::string& line);

    pid_t _pid = -1;
    int _output = -1;
    std::string _pending;
    std::string _seen;
};

}  // namespace Testing
