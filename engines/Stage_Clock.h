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
// seam is set.
class tStageTimer {
public:
  explicit tStageTimer(double tRunStages::*field)
      : record_(StageClock.load(std::memory_order_relaxed)), field_(field) {
    if (record_) start_ = std::chrono::steady_clock::now();
  }
  ~tStageTimer() {
    if (record_) record_->*field_ += SecondsSince(start_);
  }
  tStageTimer(const tStageTimer&) = delete;
  tStageTimer& operator=(const tStageTimer&) = delete;

private:
  tRunStages* record_;
  double tRunStages::*field_;
  std::chrono::steady_clock::time_point start_{};
};

}  // namespace engines_detail
