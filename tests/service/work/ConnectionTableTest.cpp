#include "service/work/ConnectionTable.h"
#include "support/service/ManualClock.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <vector>

namespace {

using Service::ConnectionTable;

// Connections as socket pairs: the table holds one end, the test looks at the other.
class ConnectionTableTest : public testing::Test {
protected:
    static constexpr int CAPACITY = 20;

    ~ConnectionTableTest() override {
        for (const auto& pair : pairs) {
            ::close(pair[0]);
            ::close(pair[1]);
        }
    }
    // Opens the next connection (its key tells its number).
    const void* Open() {
        std::array<int, 2> pair{};
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair.data()), 0);
        pairs.push_back(pair);
        const void* key = Key(pairs.size() - 1);
        table.Opened(key, pair[0]);
        return key;
    }
    static const void* Key(std::size_t n) { return reinterpret_cast<const void*>(n + 1); }
    // Whether the table shut connection `n` down.
    bool Shut(std::size_t n) {
        char byte = 0;
        return ::recv(pairs[n][1], &byte, 1, MSG_DONTWAIT) == 0;
    }

    Testing::ManualClock clock;
    ConnectionTable table{{CAPACITY, 15, 16 * 1024, 10}, clock};
    std::vector<std::array<int, 2>> pairs;
};

TEST_F(ConnectionTableTest, AHeadMustArriveByItsDeadline) {
    const void* silent = Open();
    clock.Advance(10);
    const void* later = Open();
    clock.Advance(5);
    table.Sweep();
    EXPECT_FALSE(Shut(0));
    clock.Advance(1);
    table.Sweep();
    EXPECT_TRUE(Shut(0));
    EXPECT_FALSE(Shut(1));
    // A head that arrived leaves its connection alone while the service works on it.
    table.HeadArrived(later);
    table.Working(later);
    clock.Advance(600);
    table.Sweep();
    EXPECT_FALSE(Shut(1));
    // After the answer, the next head has its deadline again.
    table.Answered(later);
    clock.Advance(16);
    table.Sweep();
    EXPECT_TRUE(Shut(1));
    table.Closed(silent);
    table.Closed(later);
}

TEST_F(ConnectionTableTest, ABodyMustKeepToTheMinimumRateAfterItsGrace) {
    const void* slow = Open();
    const void* steady = Open();
    const void* silent = Open();
    for (const void* connection : {slow, steady, silent}) table.HeadArrived(connection);
    EXPECT_TRUE(table.BodyArrived(slow, 100));
    EXPECT_TRUE(table.BodyArrived(steady, 100'000));
    clock.Advance(10);
    EXPECT_TRUE(table.BodyArrived(slow, 100));
    table.Sweep();
    EXPECT_FALSE(Shut(2));
    clock.Advance(1);
    // 11 s at 16 KiB/s: 180,224 bytes.
    EXPECT_FALSE(table.BodyArrived(slow, 100));
    EXPECT_TRUE(table.BodyArrived(steady, 80'300));
    clock.Advance(1);
    EXPECT_FALSE(table.BodyArrived(steady, 0));
    table.Sweep();
    EXPECT_TRUE(Shut(2));
}

TEST_F(ConnectionTableTest, ANearlyFullTableShutsTheLongestWaitingFirst) {
    // A tenth of the places are kept for newcomers.
    for (int i = 0; i < CAPACITY - 3; ++i) {
        (void)Open();
        clock.Advance(1);
    }
    for (int i = 0; i < CAPACITY - 3; ++i) EXPECT_FALSE(Shut(static_cast<std::size_t>(i))) << i;
    // The oldest is being answered, so the next oldest goes.
    table.HeadArrived(Key(0));
    table.Working(Key(0));
    (void)Open();
    EXPECT_FALSE(Shut(0));
    EXPECT_TRUE(Shut(1));
    EXPECT_FALSE(Shut(2));
    // One already shut is not chosen again; closed ones leave their places.
    (void)Open();
    EXPECT_TRUE(Shut(2));
    for (std::size_t n = 1; n <= 3; ++n) table.Closed(Key(n));
    (void)Open();
    EXPECT_FALSE(Shut(4));
}

}  // namespace
