// The engines' threads: how many there are, and one fan-out that runs a set
// of independent tasks on them. The worker threads are started once, on the
// first fan-out that needs them, and kept waiting between fan-outs, so that
// a run (and every pass of it) pays for a wake-up instead of a thread start.
//
// The workers and the kept working memory (tScratch) live until the process
// ends: leaving it (a return from main, exit on any thread) neither waits for
// a worker nor frees memory that a run on another thread may still be using.
// A forked child has none of its parent's workers: its first fan-out starts
// workers of its own.
#pragma once

#include <cfenv>
#include <cstddef>
#include <memory>
#include <mutex>
#include <type_traits>

namespace engines_detail {

// Threads for the engines and their sort: SUITE_THREADS when it holds a
// positive number, otherwise every hardware thread.
int EngineThreads();

// Runs task(context, 0) .. task(context, tasks - 1) on up to threads threads,
// the calling thread among them, each task once and in no particular order;
// returns when every task has returned. Each thread runs its tasks with the
// caller's floating-point environment (rounding, precision and the fault
// flags) as at the call; the sticky flags that are no fault (inexact,
// underflow, denormal operand) that a worker raised are the caller's after
// the call, in the x87 unit or SSE as raised, as if it had run every task
// itself. Tasks must not throw. When no worker can be had (none can be
// started, or the workers are busy with a fan-out of another thread), the
// calling thread runs every task itself.
void RunOnThreads(std::size_t tasks, int threads, void (*task)(void*, std::size_t), void* context);

// The floating-point status flags raised now, each at its bit of the x87
// status word (the FE_ bit, the denormal operand flag at 0x02): the x87
// unit's in the low byte, SSE's in the next.
inline unsigned StatusFlags() noexcept {
  unsigned short x87;
  unsigned sse;
  // (memory: the loads after it, and the arithmetic on them, stay after it,
  // as after a call.)
  asm volatile("fnstsw %0" : "=am"(x87) : : "memory");
  asm volatile("stmxcsr %0" : "=m"(sse) : : "memory");
  return (x87 & 0x3Fu) | (sse & 0x3Fu) << 8;
}

// Of StatusFlags, the sticky flags that are no fault (denormal operand,
// underflow, inexact).
constexpr unsigned kStickyFlags = 0x32u | 0x32u << 8;
inline unsigned StickyFlags() noexcept { return StatusFlags() & kStickyFlags; }

// Raises flags (as StickyFlags gives them) in the unit that raised them.
void RaiseStickyFlags(unsigned flags) noexcept;

// Sets the floating-point environment env but keeps the sticky flags that
// are no fault raised since it was taken: a run undoes what its passes did
// to the rounding and the fault flags, not the underflow or inexact results
// that the plain loop would have left flagged.
void RestoreEnvironment(const std::fenv_t& env) noexcept;

template <class Task>
void RunTasks(std::size_t tasks, int threads, Task&& task) {
  using T = std::remove_reference_t<Task>;
  RunOnThreads(
      tasks, threads, [](void* c, std::size_t t) { (*static_cast<T*>(c))(t); },
      const_cast<void*>(static_cast<const void*>(&task)));
}

// Working memory of a run (the threads' records, the sort's buckets), kept
// between runs: its pages are mapped once instead of at every run, and never
// given back while threads that touched them wait (which would interrupt
// them all). A run takes the kept block for its duration; a run that finds
// it taken (one on another thread) uses a block of its own.
class tScratch {
public:
  tScratch();
  ~tScratch();
  tScratch(const tScratch&) = delete;
  tScratch& operator=(const tScratch&) = delete;
  // At least bytes bytes, aligned for any element type; what an earlier call
  // returned is no longer valid. Throws std::bad_alloc.
  void* Get(std::size_t bytes);

private:
  std::unique_lock<std::mutex> kept_;
  std::unique_ptr<unsigned char[]> own_;
  std::size_t ownSize_ = 0;
};

}  // namespace engines_detail
