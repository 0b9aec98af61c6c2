/*
 * Checks how a signal behaves while its slots change under it: slots that disconnect themselves or
 * others, connect new ones, or emit again from inside an emit. Slots appends letter and value to
 * calls, so the order of calls reads as a list such as a1, b1. The later tests cover lifetimes
 * instead: what a running slot has captured, and connections left over when their signal is gone.
 */
#include "platform/signal/Signal.h"

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// Slots named by a letter, each noting its calls with the emitted value.
class Slots {
public:
    explicit Slots(Platform::Signal<int>& signal) : _signal(signal) {}

    // `act` runs after the slot noted its call.
    void Add(const std::string& name, std::function<void(int)> act = {}) {
        // The slot holds this, so a Slots object must stay where it is while connected.
        _connections[name] = _signal.Connect([this, name, act](int value) {
            calls.push_back(name + std::to_string(value));
            if (act) act(value);
        });
    }
    // May run while the signal is emitting, and again for a letter already disconnected: in the
    // first case below, a removes c in both emits.
    void Remove(const std::string& name) { _connections[name].Disconnect(); }

    std::vector<std::string> calls;

private:
    Platform::Signal<int>& _signal;
    std::map<std::string, Platform::Connection> _connections;
};

}  // namespace

TEST(Signal, ASlotDisconnectedDuringEmitIsNotCalledAgainInThatEmit) {
    struct Case {
        const char* what;
        void (*connect)(Platform::Signal<int>& signal, Slots& slots);
        std::vector<std::string> calls;  // of Emit(1), then of Emit(2)
    };
    const std::vector<Case> cases{
        {"by an earlier slot",
         [](Platform::Signal<int>&, Slots& slots) {
             slots.Add("a", [&slots](int) { slots.Remove("c"); });
             slots.Add("b");
             slots.Add("c");
         },
         {"a1", "b1", "a2", "b2"}},
        // b disconnects itself in the emit that a nests, so the outer emit skips it.
        {"by itself in a nested emit",
         [](Platform::Signal<int>& signal, Slots& slots) {
             slots.Add("a", [&signal](int value) {
                 if (value == 1) signal.Emit(0);
             });
             slots.Add("b", [&slots](int value) {
                 if (value == 0) slots.Remove("b");
             });
             slots.Add("c");
         },
         {"a1", "a0", "b0", "c0", "c1", "a2", "c2"}},
        // In a nested emit, b disconnects c, whom the outer emit has still to call.
        {"by another slot in a nested emit",
         [](Platform::Signal<int>& signal, Slots& slots) {
             slots.Add("a", [&signal](int value) {
                 if (value == 1) signal.Emit(0);
             });
             slots.Add("b", [&slots](int value) {
                 if (value == 0) slots.Remove("c");
             });
             slots.Add("c");
         },
         {"a1", "a0", "b0", "b1", "a2", "b2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Platform::Signal<int> signal;
        Slots slots(signal);
        c.connect(signal, slots);
        signal.Emit(1);
        signal.Emit(2);
        EXPECT_EQ(slots.calls, c.calls);
    }
}

TEST(Signal, ASlotConnectedDuringEmitIsFirstCalledByTheNextEmit) {
    Platform::Signal<int> signal;
    Slots slots(signal);
    // In Emit(1), d is added after a noted its call, and d1 must not appear. The check of the
    // value keeps Emit(2) from adding d again.
    slots.Add("a", [&](int value) {
        if (value == 1) slots.Add("d");
    });
    slots.Add("b");
    signal.Emit(1);
    signal.Emit(2);
    EXPECT_THAT(slots.calls, ElementsAre("a1", "b1", "a2", "b2", "d2"));
}

TEST(Signal, ANestedEmitCallsEverySlotBeforeTheOuterOneGoesOn) {
    Platform::Signal<int> signal;
    Slots slots(signal);
    // Each emit calls a first, which goes one level deeper until the value is 0. Then b runs at
    // the innermost level and the outer ones follow: b0, b1, b2.
    slots.Add("a", [&](int value) {
        if (value > 0) signal.Emit(value - 1);
    });
    slots.Add("b");
    signal.Emit(2);
    EXPECT_THAT(slots.calls, ElementsAre("a2", "a1", "a0", "b0", "b1", "b2"));
}

TEST(Signal, ASlotThatDisconnectsItselfKeepsWhatItCapturedUntilItReturns) {
    Platform::Signal<int> signal;
    Platform::Connection connection;
    auto captured = std::make_shared<std::string>("still here");
    std::string seen;
    // The move leaves the slot with the only reference to the string, so reading it after
    // Disconnect works only if the signal keeps the running slot alive until it returns.
    connection = signal.Connect([&, captured = std::move(captured)](int) {
        connection.Disconnect();
        seen = *captured;
    });
    signal.Emit(1);
    EXPECT_EQ(seen, "still here");
    EXPECT_EQ(signal.size(), 0u);
}

TEST(Signal, ConnectionsOutlivingTheSignalDisconnectHarmlessly) {
    Platform::Connection first;
    Platform::Connection second;
    {
        Platform::Signal<> signal;
        first = signal.Connect([] {});
        second = signal.Connect([] {});
        first.Disconnect();
        EXPECT_EQ(signal.size(), 1u);
    }
    // The signal died at the end of the block while this connection was still open.
    second.Disconnect();
    EXPECT_FALSE(second);
}
