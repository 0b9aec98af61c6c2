/*
 * Keeps an epoll set in step with a table indexed by socket number, so that the set is changed
 * only when it has to be. Watch and Unwatch edit the table and, if needed, the set; Ready reads
 * the set and clears out idle sockets that turn up. Opened has to come before Unwatch for a socket
 * to stay in the set while idle.
 */
#include "platform/http/SocketWatch.h"

#include <unistd.h>

#include <cerrno>
#include <new>

namespace Platform::Http {

SocketWatch::SocketWatch() : _epoll(::epoll_create1(EPOLL_CLOEXEC)) {
    if (_epoll < 0) throw std::bad_alloc();
}

SocketWatch::~SocketWatch() { ::close(_epoll); }

SocketWatch::Entry& SocketWatch::At(int socket) {
    const auto index = static_cast<std::size_t>(socket);
    // Socket 9 on an empty table makes ten entries. Growth can move them, so a reference from an
    // earlier call may not outlive it.
    if (index >= _entries.size()) _entries.resize(index + 1);
    return _entries[index];
}

void SocketWatch::Opened(int socket) { At(socket) = Entry{0, true, false}; }

void SocketWatch::Closing(int socket) { At(socket) = Entry{}; }  // closing leaves the set

void SocketWatch::Watch(int socket, std::uint32_t events) {
    Entry& entry = At(socket);
    entry.idle = false;
    if (entry.events == events) return;
    epoll_event event{};
    event.events = events;
    event.data.fd = socket;
    // Should the set and the table ever disagree, the set is told what the table holds.
    const int op = entry.events == 0 ? EPOLL_CTL_ADD : EPOLL_CTL_MOD;
    if (::epoll_ctl(_epoll, op, socket, &event) != 0) {
        if (op == EPOLL_CTL_ADD && errno == EEXIST) ::epoll_ctl(_epoll, EPOLL_CTL_MOD, socket, &event);
        if (op == EPOLL_CTL_MOD && errno == ENOENT) ::epoll_ctl(_epoll, EPOLL_CTL_ADD, socket, &event);
    }
    entry.events = events;
}

void SocketWatch::Unwatch(int socket) {
    Entry& entry = At(socket);
    if (entry.connection && entry.events != 0) {
        entry.idle = true;
    } else {
        Drop(socket, entry);
    }
}

void SocketWatch::WakeOn(int fd) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    ::epoll_ctl(_epoll, EPOLL_CTL_ADD, fd, &event);
    _wake = fd;
}

void SocketWatch::Drop(int socket, Entry& entry) {
    if (entry.events != 0) ::epoll_ctl(_epoll, EPOLL_CTL_DEL, socket, nullptr);
    entry.events = 0;
    entry.idle = false;
}

std::span<const epoll_event> SocketWatch::Ready() {
    // The zero timeout keeps this from blocking; a failure gives -1, which skips the loop and
    // returns an empty span.
    const int count = ::epoll_wait(_epoll, _ready.data(), static_cast<int>(_ready.size()), 0);
    std::size_t kept = 0;
    for (int i = 0; i < count; ++i) {
        const epoll_event event = _ready[static_cast<std::size_t>(i)];
        if (event.data.fd == _wake) continue;
        Entry& entry = At(event.data.fd);
        if (entry.idle) {
            // Left in, it would be reported again while it stays ready and cut each Wait short, as
            // the set is level-triggered.
            Drop(event.data.fd, entry);
            continue;
        }
        _ready[kept++] = event;
    }
    return {_ready.data(), kept};
}

void SocketWatch::Wait(int milliseconds) const {
    // The event is thrown away: a socket that is still ready shows up again in Ready.
    epoll_event event{};
    ::epoll_wait(_epoll, &event, 1, milliseconds);
}

}  // namespace Platform::Http
