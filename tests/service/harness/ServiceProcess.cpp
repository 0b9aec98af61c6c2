/*
 * Starts the service executable as a child whose standard output and error share one pipe, read by
 * the parent line by line. ReadLine moves text from _pending, not yet handed out, to _seen;
 * ReadUntil and ReadToEnd build on it. Reading to the end before Wait keeps a child with much
 * output from blocking on a full pipe.
 */
#include "harness/ServiceProcess.h"

#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace Testing {

ServiceProcess::ServiceProcess(const std::vector<std::string>& arguments) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    std::vector<char*> argv;
    std::string program = PIM_SERVICE_EXECUTABLE;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);

    _pid = ::fork();
    if (_pid == 0) {
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The parent's copy of the write end is closed by now; otherwise read would never report the
    // end of output.
    _output = pipeFds[0];
}

ServiceProcess::~ServiceProcess() {
    if (_pid > 0) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
    }
    if (_output >= 0) ::close(_output);
}

bool ServiceProcess::ReadLine(std::string& line) {
    while (true) {
        if (const auto end = _pending.find('\n'); end != std::string::npos) {
            line = _pending.substr(0, end);
            _pending.erase(0, end + 1);
            _seen += line + "\n";
            return true;
        }
        char buffer[4096];
        const ssize_t n = ::read(_output, buffer, sizeof buffer);
        // An unfinished last line stays in _pending: if the output is "a", a line break and "b",
        // only "a" is returned here and ReadToEnd adds the "b".
        if (n <= 0) return false;
        _pending.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string ServiceProcess::ReadUntil(const std::string& text) {
    std::string line;
    while (ReadLine(line)) {
        if (line.find(text) != std::string::npos) return line;
    }
    return {};
}

std::string ServiceProcess::ReadToEnd() {
    std::string line;
    while (ReadLine(line)) {
    }
    return _seen + _pending;
}

void ServiceProcess::Signal(int signal) const { ::kill(_pid, signal); }

int ServiceProcess::Wait() {
    int status = 0;
    ::waitpid(_pid, &status, 0);
    // The child is reaped and its pid may be reused, so the destructor must no longer signal it.
    _pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace Testing
