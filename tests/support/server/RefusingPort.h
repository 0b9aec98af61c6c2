#pragma once

namespace Testing {

// A port on 127.0.0.1 where nothing listens, held bound while this lives: a server of a
// test running beside could take a port that was merely freed.
class RefusingPort {
public:
    RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    ~RefusingPort();

    [[nodiscard]] int port() const noexcept { return _port; }

private:
    int _socket;
    int _port = 0;
};

}  // namespace Testing
