// Benchmark seam: when StageClock points at a record, a run adds the time of
// each of its stages to it (and counts its passes and the iterations its
// threads ran), so that a benchmark can tell where a run's time goes.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace engines_detail {

struct tRunStages {
  double Pilot = 0;       // the first pass, on the calling thread
  double Prepare = 0;     // the records' blocks of the parallel passes
  double Passes = 0;      // the parallel passes, from fan-out to the last thread's return
  double Start = 0;       // from fan-out until the last thread began its first stretch
  double Phi = 0;         // the true iterations' Phi terms and their copy into the sample array
  double PhiSum = 0;      // the ordered extended sum of the Phi terms
  double Sort = 0;        // the limits of the summary (selected, or the array sorted)
  std::int64_t PassCount = 0;
  std::int64_t Executed = 0;  // iterations run by the parallel passes, true or not
};

inline std::atomic<tRunStages*> StageClock{nullptr};

inline double SecondsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Adds the time from construction to destruction to one field, when the
// seam is set and a field is given (nullptr times nothing). A parallel pass
// also notes when each of its threads began (the latest goes to Start) and
// counts itself with the iterations its threads ran.
class tStageTimer {
public:
  explicit tStageTimer(double tRunStages::*field)
      : record_(field ? StageClock.load(std::memory_order_relaxed) : nullptr), field_(field) {
    if (record_) start_ = std::chrono::steady_clock::now();
  }
  ~tStageTimer() {
    if (record_) record_->*field_ += SecondsSince(start_);
  }
  tStageTimer(const tStageTimer&) = delete;
  tStageTimer& operator=(const tStageTimer&) = delete;

  // Called by each thread of a fan-out as it begins (from any thread).
  void ThreadBegan() {
    if (!record_) return;
    const std::int64_t ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_).count();
    for (std::int64_t seen = latestBegin_.load(); ns > seen && !latestBegin_.compare_exchange_weak(seen, ns);) {
    }
  }
  // Counts a parallel pass with the iterations its threads ran (the Count
  // of each of its stretches).
  template <class Stretches>
  void CountPass(const Stretches& stretches) {
    if (!record_) return;
    record_->Start += static_cast<double>(latestBegin_.load()) * 1e-9;
    ++record_->PassCount;
    for (const auto& s : stretches) record_->Executed += s.Count;
  }

private:
  tRunStages* record_;
  double tRunStages::*field_;
  std::chrono::steady_clock::time_point start_{};
  std::atomic<std::int64_t> latestBegin_{0};  // nanoseconds after construction
};

}  // namespace engines_detail
