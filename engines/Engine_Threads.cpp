#include "engines/Engine_Threads.h"

#include <pthread.h>

#include <atomic>
#include <cfenv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace engines_detail {

int EngineThreads() {
  if (const char* text = std::getenv("SUITE_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && n >= 1) return n > 1024 ? 1024 : static_cast<int>(n);
  }
  const unsigned hardware = std::thread::hardware_concurrency();
  return hardware == 0 ? 1 : static_cast<int>(hardware);
}

void RaiseStickyFlags(unsigned flags) noexcept {
  const unsigned missing = flags & ~StickyFlags();
  if (missing & 0xFF) {
    struct {
      std::uint16_t control, unused1, status, unused2;
      std::uint32_t rest[5];
    } x87;
    asm volatile("fnstenv %0" : "=m"(x87));
    x87.status = static_cast<std::uint16_t>(x87.status | (missing & 0xFF));
    asm volatile("fldenv %0" : : "m"(x87));
  }
  if (missing >> 8) {
    unsigned sse;
    asm volatile("stmxcsr %0" : "=m"(sse));
    sse |= missing >> 8;
    asm volatile("ldmxcsr %0" : : "m"(sse));
  }
}

namespace {

struct tJob {
  void (*task)(void*, std::size_t);
  void* context;
  std::size_t tasks;
  std::fenv_t env;
  std::atomic<std::size_t> next{0};
  std::atomic<unsigned> sticky{0};  // the workers' sticky flags at their end

  void Work() {
    for (std::size_t t; (t = next.fetch_add(1, std::memory_order_relaxed)) < tasks;) task(context, t);
  }
};

// Workers wait for a new generation; the first Wanted of them take part in
// its job, and the last one out tells the caller. A pool is never destroyed
// (nor are its workers stopped): leaving the process neither waits for them
// nor frees what they may still be using.
class tPool {
public:
  // The pool before this one that a fork left behind in the child, where
  // its workers are not; kept reachable for the leak checkers.
  tPool* Forgotten = nullptr;

  void Run(std::size_t tasks, int threads, void (*task)(void*, std::size_t), void* context) {
    tJob job{task, context, tasks, {}, {}};
    std::fegetenv(&job.env);
    std::unique_lock<std::mutex> busy(busy_, std::try_to_lock);  // one fan-out at a time
    std::size_t helpers = 0;
    if (busy.owns_lock()) {
      const std::size_t wanted = std::min(static_cast<std::size_t>(threads > 1 ? threads - 1 : 0),
                                          tasks > 0 ? tasks - 1 : 0);
      std::unique_lock<std::mutex> lock(mutex_);
      try {
        while (workers_.size() < wanted)
          workers_.emplace_back([this, index = workers_.size()] { Serve(index); });
      } catch (const std::system_error&) {
        // No more threads to be had: the ones there take every task.
      }
      helpers = std::min(wanted, workers_.size());
      if (helpers > 0) {
        job_ = &job;
        wanted_ = helpers;
        active_ = helpers;
        ++generation_;
        published_.store(generation_, std::memory_order_release);
        lock.unlock();
        wake_.notify_all();
      }
    }
    job.Work();
    if (helpers > 0) {
      std::unique_lock<std::mutex> lock(mutex_);
      finished_.wait(lock, [this] { return active_ == 0; });
      job_ = nullptr;
      lock.unlock();
      // The flags as the calling thread would have them had it run every task.
      RaiseStickyFlags(job.sticky.load(std::memory_order_relaxed));
    }
  }

private:
  void Serve(std::size_t index) {
    std::uint64_t seen = 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      seen = generation_;  // a worker started for a job takes part in it
      if (job_ && index < wanted_) --seen;
    }
    for (;;) {
      // The fan-outs of a run follow each other closely: a worker looks for
      // the next one for a moment before it sleeps.
      const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(300);
      while (published_.load(std::memory_order_acquire) == seen && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
      tJob* job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return generation_ != seen && index < wanted_; });
        seen = generation_;
        job = job_;
      }
      std::fesetenv(&job->env);
      job->Work();
      job->sticky.fetch_or(StickyFlags(), std::memory_order_relaxed);
      std::lock_guard<std::mutex> lock(mutex_);
      if (--active_ == 0) finished_.notify_one();
    }
  }

  std::mutex busy_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::vector<std::thread> workers_;
  tJob* job_ = nullptr;
  std::size_t wanted_ = 0, active_ = 0;
  std::uint64_t generation_ = 0;
  std::atomic<std::uint64_t> published_{0};  // generation_, for the workers' look before they sleep
};

// The pool of this process, started by its first fan-out. A forked child
// has only the thread that forked: it forgets the parent's pool (whose
// locks may be held by threads it does not have), and its first fan-out
// starts a fresh one.
std::atomic<tPool*> gPool{nullptr};

void ForgetPoolInChild() {
  if (tPool* parents = gPool.load(std::memory_order_relaxed)) {
    static tPool* forgotten = nullptr;
    parents->Forgotten = forgotten;
    forgotten = parents;
    gPool.store(nullptr, std::memory_order_relaxed);
  }
}

[[maybe_unused]] const int gForkHandler = pthread_atfork(nullptr, nullptr, ForgetPoolInChild);

// The pool, or nullptr when none can be made.
tPool* Pool() {
  if (tPool* pool = gPool.load(std::memory_order_acquire)) return pool;
  tPool* fresh = new (std::nothrow) tPool;
  if (!fresh) return nullptr;
  tPool* current = nullptr;
  if (gPool.compare_exchange_strong(current, fresh, std::memory_order_acq_rel)) return fresh;
  delete fresh;  // another thread's came first (no workers were started in this one)
  return current;
}

}  // namespace

namespace {

std::mutex gScratchMutex;
std::size_t gScratchSize = 0;

// The kept block, never freed at exit: a run on another thread may still be
// using it.
std::unique_ptr<unsigned char[]>& KeptScratch() {
  static auto* const block = new std::unique_ptr<unsigned char[]>;
  return *block;
}

}  // namespace

tScratch::tScratch() : kept_(gScratchMutex, std::try_to_lock) {}

tScratch::~tScratch() = default;

void* tScratch::Get(std::size_t bytes) {
  std::unique_ptr<unsigned char[]>& block = kept_.owns_lock() ? KeptScratch() : own_;
  std::size_t& size = kept_.owns_lock() ? gScratchSize : ownSize_;
  if (size < bytes) {
    block.reset();
    size = 0;
    block = std::make_unique_for_overwrite<unsigned char[]>(bytes);
    size = bytes;
  }
  return block.get();
}

void RestoreEnvironment(const std::fenv_t& env) noexcept {
  const unsigned sticky = StickyFlags();
  std::fesetenv(&env);
  RaiseStickyFlags(sticky);
}

void RunOnThreads(std::size_t tasks, int threads, void (*task)(void*, std::size_t), void* context) {
  if (tPool* pool = Pool()) {
    pool->Run(tasks, threads, task, context);
  } else {
    for (std::size_t t = 0; t < tasks; ++t) task(context, t);
  }
}

}  // namespace engines_detail
