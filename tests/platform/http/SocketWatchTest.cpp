// The epoll set behind the client: a kept-alive connection's socket stays in it between
// transfers, and a number in it always means the socket it was put there for.
#include "platform/http/SocketWatch.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <memory>

using Platform::Http::SocketWatch;

namespace {

// A connected pair: what is written to `peer` makes `near` readable.
struct Pair {
    int near = -1;
    int peer = -1;
    Pair() {
        std::array<int, 2> ends{};
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends.data()), 0);
        near = ends[0];
        peer = ends[1];
    }
    Pair(const Pair&) = delete;
    Pair& operator=(const Pair&) = delete;
    ~Pair() {
        if (near >= 0) ::close(near);
        ::close(peer);
    }
    void Send() const { EXPECT_EQ(::write(peer, "x", 1), 1); }
};

bool Reported(SocketWatch& watch, int socket) {
    const auto ready = watch.Ready();
    return std::any_of(ready.begin(), ready.end(), [&](const epoll_event& e) { return e.data.fd == socket; });
}

}  // namespace

TEST(SocketWatch, AnIdleConnectionIsNotReportedAndLeavesTheSetWhenItTurnsReady) {
    SocketWatch watch;
    Pair connection;
    watch.Opened(connection.near);
    watch.Watch(connection.near, EPOLLIN);
    watch.Unwatch(connection.near);
    connection.Send();  // the server closing it, say

    EXPECT_FALSE(Reported(watch, connection.near));
    EXPECT_FALSE(Reported(watch, connection.near));  // gone from the set, no busy loop
    watch.Watch(connection.near, EPOLLIN);           // the next transfer on it
    EXPECT_TRUE(Reported(watch, connection.near));
}

TEST(SocketWatch, AConnectionWatchedAgainForTheSameIsReportedOnceReady) {
    SocketWatch watch;
    Pair connection;
    watch.Opened(connection.near);
    watch.Watch(connection.near, EPOLLIN);
    watch.Unwatch(connection.near);
    watch.Watch(connection.near, EPOLLIN);

    EXPECT_FALSE(Reported(watch, connection.near));
    connection.Send();
    EXPECT_TRUE(Reported(watch, connection.near));
}

// The closed connection's number comes back for a socket libcurl did not make as a
// connection (its resolver's, say): it must go into the set, not pass for the old one.
TEST(SocketWatch, AClosedConnectionsNumberTakenByAnotherSocketIsWatchedAfresh) {
    SocketWatch watch;
    auto connection = std::make_unique<Pair>();
    const int number = connection->near;
    watch.Opened(number);
    watch.Watch(number, EPOLLIN);
    watch.Unwatch(number);
    watch.Closing(number);
    ::close(connection->near);
    connection->near = -1;

    Pair other;
    ASSERT_EQ(::dup2(other.near, number), number);  // the same number, another socket
    watch.Watch(number, EPOLLIN);
    other.Send();
    EXPECT_TRUE(Reported(watch, number));
    ::close(number);
}
