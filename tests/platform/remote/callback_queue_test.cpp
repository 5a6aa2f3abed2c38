/** @file callback_queue_test.cpp Completions run only once the frame loop's clock reaches them. */
#include "platform/remote/callback_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace quill::remote {
namespace {

// Exercises a queue that holds callbacks until a pump brings a clock at or past their due time.
// The table cases post everything first and then compare what each pump ran; the single tests
// cover posts made between or during pumps, a throwing callback and clearing. The clock is
// whatever number the pump is given, so no test waits for real time.
struct Posting {
    double delay;
    std::string label;
};

struct QueueCase {
    const char* what;
    std::vector<Posting> postings;  // all posted before the first pump
    std::vector<double> pumps;
    // One list for each entry of pumps, in running order. An empty list means that the pump must
    // run nothing.
    std::vector<std::vector<std::string>> ranPerPump;
};

class CallbackQueueCases : public testing::TestWithParam<QueueCase> {};

TEST_P(CallbackQueueCases, RunsWhatIsDueAtEachPump) {
    const QueueCase& c = GetParam();
    CallbackQueue queue;
    std::vector<std::string> ran;
    // The label is copied into the callback, while the results go to the shared list by reference.
    for (const Posting& p : c.postings)
        queue.Post(p.delay, [&ran, label = p.label] { ran.push_back(label); });
    // Stops here when a case is badly written, before the loop could index past the shorter list.
    ASSERT_EQ(c.pumps.size(), c.ranPerPump.size());
    for (size_t i = 0; i < c.pumps.size(); ++i) {
        // Cleared each time, so a callback that ran twice would show up in a later pump.
        ran.clear();
        queue.Pump(c.pumps[i]);
        EXPECT_EQ(ran, c.ranPerPump[i]) << c.what << ", pump " << i << " at " << c.pumps[i];
    }
}

// Posts made before any pump count from the first one: a delay of 1 with a first pump at 100 is
// due at 101, so 100.5 runs nothing. In the tie case the pump at 0.3 runs b1 and b2, both due at
// 0.2, and leaves the one due at 0.5 for the pump at 0.6.
INSTANTIATE_TEST_SUITE_P(
    Timing, CallbackQueueCases,
    testing::Values(QueueCase{"zero delay runs at the first pump", {{0.0, "a"}}, {5.0}, {{"a"}}},
                    QueueCase{"delay counts from the first pump, not from clock zero",
                              {{1.0, "a"}},
                              {100.0, 100.5, 101.0},
                              {{}, {}, {"a"}}},
                    QueueCase{"earliest due first, posting order on ties",
                              {{0.5, "late"}, {0.2, "b1"}, {0.2, "b2"}, {0.0, "now"}},
                              {0.0, 0.3, 0.6},
                              {{"now"}, {"b1", "b2"}, {"late"}}},
                    QueueCase{"a long frame runs everything overdue in due order",
                              {{2.0, "c"}, {1.0, "b"}, {0.1, "a"}},
                              {0.0, 10.0},
                              {{}, {"a", "b", "c"}}},
                    QueueCase{"a clock that goes back does not undo time",
                              {{1.0, "a"}},
                              {0.0, 2.0, 0.5},
                              {{}, {"a"}, {}}},
                    QueueCase{"negative delay counts as none", {{-3.0, "a"}}, {0.0}, {{"a"}}}));

TEST(CallbackQueue, NothingRunsInsidePost) {
    CallbackQueue queue;
    // The clock is already running here, so the post below is due at once and must still wait for
    // a pump.
    queue.Pump(0.0);
    bool ran = false;
    queue.Post(0.0, [&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_EQ(queue.PendingCount(), 1u);
    queue.Pump(0.0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST(CallbackQueue, APostDuringAPumpWaitsForTheNextPump) {
    CallbackQueue queue;
    std::vector<int> ran;
    queue.Post(0.0, [&] {
        ran.push_back(1);
        // The inner callback is due at the same clock value, but the running pump does not pick it
        // up. A callback that posts itself again therefore cannot keep one pump going forever.
        queue.Post(0.0, [&] { ran.push_back(2); });
    });
    queue.Pump(1.0);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    queue.Pump(1.0);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(CallbackQueue, DelayAfterStartCountsFromTheLatestPump) {
    CallbackQueue queue;
    queue.Pump(10.0);
    bool ran = false;
    // Due at 10.5, half a second after the pump at 10.0.
    queue.Post(0.5, [&] { ran = true; });
    queue.Pump(10.4);
    EXPECT_FALSE(ran);
    queue.Pump(10.5);
    EXPECT_TRUE(ran);
}

TEST(CallbackQueue, AFailingCompletionDoesNotStopTheOthers) {
    CallbackQueue queue;
    int ran = 0;
    // The throwing callback is posted first, so the count below shows that the pump went on past
    // it.
    queue.Post(0.0, [] { throw std::runtime_error("broken"); });
    queue.Post(0.0, [&] { ++ran; });
    EXPECT_NO_THROW(queue.Pump(0.0));
    EXPECT_EQ(ran, 1);
}

TEST(CallbackQueue, ClearDropsEverythingPending) {
    CallbackQueue queue;
    bool ran = false;
    queue.Post(0.0, [&] { ran = true; });
    queue.Post({}, {});  // an empty callback is not even queued
    EXPECT_EQ(queue.PendingCount(), 1u);
    queue.Clear();
    // Far beyond the delay, so only the clearing can explain that nothing ran.
    queue.Pump(100.0);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace quill::remote
