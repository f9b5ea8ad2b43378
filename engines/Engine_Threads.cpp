#include "engines/Engine_Threads.h"

#include <atomic>
#include <cfenv>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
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

namespace {

struct tJob {
  void (*task)(void*, std::size_t);
  void* context;
  std::size_t tasks;
  std::fenv_t env;
  std::atomic<std::size_t> next{0};

  void Work() {
    for (std::size_t t; (t = next.fetch_add(1, std::memory_order_relaxed)) < tasks;) task(context, t);
  }
};

// Workers wait for a new generation; the first Wanted of them take part in
// its job, and the last one out tells the caller.
class tPool {
public:
  ~tPool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (auto& w : workers_) w.join();
  }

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
        wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && index < wanted_); });
        if (stopping_) return;
        seen = generation_;
        job = job_;
      }
      std::fesetenv(&job->env);
      job->Work();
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
  bool stopping_ = false;
};

}  // namespace

namespace {

std::mutex gScratchMutex;
std::unique_ptr<unsigned char[]> gScratch;
std::size_t gScratchSize = 0;

}  // namespace

tScratch::tScratch() : kept_(gScratchMutex, std::try_to_lock) {}

tScratch::~tScratch() = default;

void* tScratch::Get(std::size_t bytes) {
  std::unique_ptr<unsigned char[]>& block = kept_.owns_lock() ? gScratch : own_;
  std::size_t& size = kept_.owns_lock() ? gScratchSize : ownSize_;
  if (size < bytes) {
    block.reset();
    size = 0;
    block = std::make_unique_for_overwrite<unsigned char[]>(bytes);
    size = bytes;
  }
  return block.get();
}

void RunOnThreads(std::size_t tasks, int threads, void (*task)(void*, std::size_t), void* context) {
  static tPool pool;
  pool.Run(tasks, threads, task, context);
}

}  // namespace engines_detail
