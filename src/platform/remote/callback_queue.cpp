/** @file callback_queue.cpp Completions of platform services, held until the frame loop reaches their due
 * time. */
#include "platform/remote/callback_queue.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>

namespace quill::remote {

// Keeps posted callbacks in one vector and runs those whose time has come. Posting stamps each
// with a rising sequence number and, once the clock has started, a due time; pumping moves the
// clock on, takes the due entries out, sorts them and runs them. There is no lock, so posting and
// pumping must not overlap on different threads.
void CallbackQueue::Post(double delaySeconds, std::function<void()> callback) {
    if (!callback) return;
    Entry entry;
    // A negative delay counts as zero, which still means the next pump and not an immediate call.
    entry.delay = std::max(0.0, delaySeconds);
    if (started_) entry.due = now_ + entry.delay;
    entry.seq = nextSeq_++;
    entry.callback = std::move(callback);
    pending_.push_back(std::move(entry));
}

void CallbackQueue::Pump(double nowSeconds) {
    if (!started_) {
        started_ = true;
        now_ = nowSeconds;
        // Entries posted before the clock started have no due time yet. With a first pump at 100,
        // a delay of 2 becomes due at 102.
        for (Entry& entry : pending_) entry.due = now_ + entry.delay;
    } else {
        now_ = std::max(now_, nowSeconds);
    }

    const uint64_t postedBefore = nextSeq_;
    auto isWaiting = [&](const Entry& e) { return e.seq >= postedBefore || !e.due || *e.due > now_; };
    // Waiting entries move to the front in their old order, so the due ones form a tail that can
    // be moved out and erased in one go.
    auto firstDue = std::stable_partition(pending_.begin(), pending_.end(), isWaiting);
    std::vector<Entry> due(std::make_move_iterator(firstDue), std::make_move_iterator(pending_.end()));
    pending_.erase(firstDue, pending_.end());
    std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return *a.due != *b.due ? *a.due < *b.due : a.seq < b.seq;
    });

    // Removed before running, so a completion may post the next request of its chain.
    for (Entry& entry : due) {
        // The due entries have already left the queue, so an exception escaping here would lose
        // those not yet run.
        try {
            entry.callback();
        } catch (const std::exception& e) {
            spdlog::error("A platform service completion failed: {}", e.what());
        } catch (...) {
            spdlog::error("A platform service completion failed with an unknown error");
        }
    }
}

// A callback that clears the queue does not stop the others of the same pump, which sit in its
// local vector. The clock keeps running.
void CallbackQueue::Clear() { pending_.clear(); }

}  // namespace quill::remote
