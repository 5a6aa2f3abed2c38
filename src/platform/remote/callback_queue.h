/** @file callback_queue.h Completions of platform services, held until the frame loop reaches their due time.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace quill::remote {

/**
 * Services answer on the main thread between frames: a request posts its completion here with
 * a delay, and the frame loop calls Pump() once per frame with its clock.
 *
 * A completion posted before the first Pump() counts its delay from that first pump, so a
 * service asked at start-up does not answer "in the past" when the loop's clock starts late.
 * Completions posted while a pump runs wait for the next pump, which keeps a chain of
 * requests (check, fetch, activate) one frame apart and a pump from running forever.
 */
class CallbackQueue {
  public:
    void Post(double delaySeconds, std::function<void()> callback);
    /** Runs every completion due at or before nowSeconds, earliest first, in posting order on
     *  ties. A clock that goes back is held at its latest time. */
    void Pump(double nowSeconds);
    void Clear();

    size_t PendingCount() const { return pending_.size(); }
    bool Started() const { return started_; }
    /** The clock of the latest pump (0 before the first). */
    double Now() const { return now_; }

  private:
    struct Entry {
        double delay = 0.0;
        std::optional<double> due;
        uint64_t seq = 0;
        std::function<void()> callback;
    };

    std::vector<Entry> pending_;
    uint64_t nextSeq_ = 0;
    bool started_ = false;
    double now_ = 0.0;
};

}  // namespace quill::remote
