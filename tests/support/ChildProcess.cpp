/*
 * Starts a program with its output and errors joined in one pipe and reads them back line by line.
 * ReadUntil and ReadToEnd both draw on ReadLine, which moves text from _pending to _seen as lines
 * are completed. Wait and the destructor share _pid, where -1 means that there is no child left to
 * end.
 */
#include "support/ChildProcess.h"

#include <chrono>
#include <csignal>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Testing {

ChildProcess::ChildProcess(std::string program, const std::vector<std::string>& arguments,
                           const Environment& environment) {
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv{program.data()};
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Built before the fork: the child only execs.
    std::vector<std::string> variables;
    for (char** v = environ; *v != nullptr; ++v) {
        const std::string variable = *v;
        const std::string name = variable.substr(0, variable.find('='));
        bool replaced = false;
        // An inherited variable that is set anew is left out, so its name appears once: PATH=/bin
        // with {"PATH", "/x"} gives only PATH=/x.
        for (const auto& [set, value] : environment) replaced = replaced || set == name;
        if (!replaced) variables.push_back(variable);
    }
    for (const auto& [name, value] : environment) variables.push_back(name + "=" + value);
    std::vector<char*> envp;
    // The pointers are taken once the list is complete, since a growing vector moves its strings
    // and would leave them dangling.
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    _pid = ::fork();
    if (_pid == 0) {
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // With the parent's write end closed, reading meets the end of output once the child's copies
    // are closed too.
    _output = pipeFds[0];
}

ChildProcess::~ChildProcess() {
    if (_pid > 0) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
    }
    if (_output >= 0) ::close(_output);
}

bool ChildProcess::ReadLine(std::string& line) {
    while (true) {
        // A chunk may hold several lines or part of one: "a\nb" yields "a" and keeps "b" for the
        // next call.
        if (const auto end = _pending.find('\n'); end != std::string::npos) {
            line = _pending.substr(0, end);
            _pending.erase(0, end + 1);
            _seen += line + "\n";
            return true;
        }
        pollfd ready{_output, POLLIN, 0};
        // The limit applies to each wait for output, not to the whole line or run.
        if (::poll(&ready, 1, LIMIT * 1000) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(_output, buffer, sizeof buffer);
        if (n <= 0) return false;
        _pending.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string ChildProcess::ReadUntil(const std::string& text) {
    std::string line;
    while (ReadLine(line)) {
        if (line.find(text) != std::string::npos) return line;
    }
    return {};
}

std::string ChildProcess::ReadToEnd() {
    std::string line;
    while (ReadLine(line)) {
    }
    // Includes the lines that ReadUntil already consumed, and a last line without its newline.
    return _seen + _pending;
}

void ChildProcess::Signal(int signal) const { ::kill(_pid, signal); }

int ChildProcess::Wait() {
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(LIMIT);
    while (::waitpid(_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, &status, 0);
            _pid = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The child is reaped and its number may be given to another process, so the destructor must
    // not signal it.
    _pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace Testing
