#pragma once

#include <functional>
#include <utility>

namespace Platform {

// A move-only handle to a registration (a signal slot, a log sink, a press action).
// Destroying or resetting it undoes the registration exactly; a default one is empty.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : _disconnect(std::move(disconnect)) {}
    Connection(Connection&& other) noexcept : _disconnect(std::exchange(other._disconnect, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _disconnect = std::exchange(other._disconnect, nullptr);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto fn = std::exchange(_disconnect, nullptr)) fn();
    }
    // Keeps the registration for the lifetime of its owner instead of this handle.
    void Release() noexcept { _disconnect = nullptr; }
    [[nodiscard]] explicit operator bool() const noexcept { return static_cast<bool>(_disconnect); }

private:
    std::function<void()> _disconnect;
};

}  // namespace Platform
