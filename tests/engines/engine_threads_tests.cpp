// The engines' worker threads: the thread count, the fan-out, the sticky
// flags that come back from the workers, and the kept threads across fork
// and exit (a forked child has none of its parent's workers; leaving the
// process must not wait for them).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engines/Bayes_Engines.h"
#include "engines/Engine_Threads.h"
#include "numerics/distrib.h"
#include "tests/support/EngineThreadsTestSupport.h"

namespace {

// The sticky flags that are no fault (denormal operand, underflow, inexact)
// of the x87 unit and of SSE, apart: fetestexcept shows neither the denormal
// flag nor which unit raised a flag.
struct tStickyFlags {
  unsigned x87 = 0, sse = 0;
  bool operator==(const tStickyFlags&) const = default;
};

tStickyFlags StickyFlags() {
  unsigned short x87;
  unsigned sse;
  asm volatile("fnstsw %0" : "=am"(x87));
  asm volatile("stmxcsr %0" : "=m"(sse));
  return {x87 & 0x32u, sse & 0x32u};
}

void ClearAllFlags() {
  std::feclearexcept(FE_ALL_EXCEPT);
  asm volatile("fnclex");
  unsigned sse;
  asm volatile("stmxcsr %0" : "=m"(sse));
  sse &= ~0x3Fu;
  asm volatile("ldmxcsr %0" : : "m"(sse));
}

// SUITE_THREADS chooses the thread count; anything but a positive number
// leaves all hardware threads.
TEST(EngineThreadsTest, ThreadCountFromTheSetting) {
  const int hardware = std::max(1u, std::thread::hardware_concurrency());
  const struct {
    const char* text;
    int threads;
  } cases[] = {{"1", 1}, {"2", 2}, {"14", 14}, {"0", hardware}, {"-3", hardware},
               {"four", hardware}, {"3x", hardware}, {"", hardware}};
  for (const auto& c : cases) {
    setenv("SUITE_THREADS", c.text, 1);
    EXPECT_EQ(engines_detail::EngineThreads(), c.threads) << c.text;
  }
  unsetenv("SUITE_THREADS");
  EXPECT_EQ(engines_detail::EngineThreads(), hardware);
}

// The kept worker threads: every task runs once per fan-out, in fan-outs
// after fan-outs with other thread counts, with the caller's rounding and
// flags as at the call; a fan-out started while another one runs (here from
// inside a task) runs its tasks on its own thread.
TEST(EngineThreadsTest, FanOutRunsEveryTaskOnceWithTheCallersEnvironment) {
  for (const int threads : {4, 1, AllThreads(), 2, AllThreads()}) {
    SCOPED_TRACE(threads);
    std::vector<std::atomic<int>> runs(3 * static_cast<std::size_t>(threads) + 5);
    std::atomic<int> wrongEnvironment{0}, nestedRuns{0};
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_UPWARD);
    std::feraiseexcept(FE_DIVBYZERO);
    engines_detail::RunTasks(runs.size(), threads, [&](std::size_t t) {
      if (std::fegetround() != FE_UPWARD || !std::fetestexcept(FE_DIVBYZERO)) ++wrongEnvironment;
      if (t == 0)
        engines_detail::RunTasks(8, threads, [&](std::size_t) { ++nestedRuns; });
      ++runs[t];
    });
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
    for (const auto& r : runs) EXPECT_EQ(r.load(), 1);
    EXPECT_EQ(wrongEnvironment.load(), 0);
    EXPECT_EQ(nestedRuns.load(), 8);
  }
}

// Four tasks on four threads (each waits until all have started): the
// underflow, denormal and inexact flags that three of them raise, in the
// x87 unit and in SSE, are the caller's after the fan-out, wherever the
// tasks ran.
TEST(EngineThreadsTest, StickyFlagsRaisedOnTheWorkersComeBackToTheCaller) {
  ClearAllFlags();
  std::atomic<int> started{0};
  engines_detail::RunTasks(4, 4, [&](std::size_t t) {
    ++started;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (started.load() < 4 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    volatile long double tiny = 0x1p-16440L;  // an x87 denormal
    volatile double small = 0x1p-1070;        // an SSE denormal
    if (t == 1) tiny = tiny * 2;   // x87: denormal operand (the product is exact)
    if (t == 2) small = small / 3;  // SSE: denormal operand, underflow, inexact
    if (t == 3) tiny = tiny / 3;   // x87: all three
  });
  EXPECT_EQ(started.load(), 4);
  const tStickyFlags flags = StickyFlags();
  EXPECT_EQ(flags.x87, 0x32u);
  EXPECT_EQ(flags.sse, 0x32u);
  ClearAllFlags();
}

// A covariate difference run with m covariates and the case far below the
// controls: 40 controls, every SD 1 and mean 0, r = .5 between the tasks
// (the covariates uncorrelated), the case at -100 on task 1 and 0 elsewhere.
void FarCaseWithCovariates(int m) {
  tVector sd, mean, scores, condMeans, condSDs;
  tMatrix R;
  for (int i = 1; i <= m + 2; ++i) {
    sd[i] = 1;
    R(i, i) = 1;
  }
  R(1, 2) = R(2, 1) = 0.5L;
  scores[1] = -100;
  long double rho, z1, z2;
  tBayes_results r;
  BayesDifferenceCovariatesStandard(m, 40, 300000, true, true, 95, sd, mean, scores, R, condMeans,
                                    condSDs, rho, z1, z2, r);
}

// An engine's sticky flags after a threaded run are those of the plain loop.
// With the case far below the controls, the Phi terms of the draws whose
// effect value is below about -150 underflow (Cdf's exponential goes below
// the extended range; Cdf(-40) to Cdf(-150) give 0 without it) and leave a
// denormal; with three covariates each later draw then factorises its
// Lambda on split elements with the underflow flag raised.
TEST(EngineThreadsTest, StickyFlagsAfterARunAreThePlainLoops) {
  const struct {
    const char* name;
    void (*run)();
    bool underflows;
  } cases[] = {
      {"difference, case at -2",
       [] {
         tBayes_results r;
         BayesDifferenceStandard(20, 1000000, true, 0, 1, 0, 1, 0.5L, -2, 0, true, 95, r);
       },
       false},
      {"difference, case at -100",
       [] {
         tBayes_results r;
         BayesDifferenceStandard(20, 1000000, true, 0, 1, 0, 1, 0.5L, -100, 0, true, 95, r);
       },
       true},
      {"three covariates, case at -100", [] { FarCaseWithCovariates(3); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tStickyFlags plain;
    for (const int threads : {1, 2, AllThreads()}) {
      SCOPED_TRACE(threads);
      SetThreads(threads);
      ClearAllFlags();
      c.run();
      const tStickyFlags flags = StickyFlags();
      if (threads == 1) {
        plain = flags;
      } else {
        EXPECT_TRUE(flags == plain) << std::hex << flags.x87 << " " << flags.sse << " against "
                                    << plain.x87 << " " << plain.sse;
      }
    }
    if (c.underflows) {
      EXPECT_EQ(plain.x87 & 0x12u, 0x12u);  // underflow and denormal
    }
  }
  unsetenv("SUITE_THREADS");
  ClearAllFlags();
}

// One engine run's results and generator state, as bytes.
std::string RunBits() {
  tBayes_results r;
  BayesDifferenceCalibrated(20, 1000000, true, 100, 15, 100, 15, 0.9L, 70, 95, true, 95, r);
  const long double values[8] = {r.OneTailedP,      r.TwoTailedP,     r.Percentage,
                                 r.PercentageLower, r.PercentageUpper, r.EffectSize,
                                 r.EffectSizeLower, r.EffectSizeUpper};
  std::string bits;
  for (const long double& v : values) bits.append(reinterpret_cast<const char*>(&v), 10);
  bits.append(reinterpret_cast<const char*>(&RandomState1), sizeof RandomState1);
  bits.append(reinterpret_cast<const char*>(&RandomState2), sizeof RandomState2);
  return bits;
}

// What a forked child wrote to its pipe and how it ended; a child still
// running after a minute is killed, so that a hang fails the test.
struct tChildEnd {
  bool finished = false;
  int status = 0;
  std::string output;
};

template <class Child>
tChildEnd RunChild(Child&& child) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeEnds[0]);
    child(pipeEnds[1]);
    _exit(99);  // child() leaves the process itself
  }
  close(pipeEnds[1]);
  tChildEnd end;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!end.finished && std::chrono::steady_clock::now() < until) {
    if (waitpid(pid, &end.status, WNOHANG) == pid)
      end.finished = true;
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!end.finished) {
    kill(pid, SIGKILL);
    waitpid(pid, &end.status, 0);
  }
  char buffer[512];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) end.output.append(buffer, n);
  close(pipeEnds[0]);
  return end;
}

// After a threaded run in the parent, a forked child runs an engine on
// threads of its own with the parent's bits, and leaves the process with
// exit (as a return from main does) at once, without waiting for the
// parent's workers, which it does not have, or its own.
TEST(EngineThreadsTest, ForkedChildRunsAnEngineAndExitsAfterAThreadedRun) {
  for (const int threads : {2, 8}) {
    SCOPED_TRACE(threads);
    SetThreads(threads);
    const std::string parent = RunBits();
    for (const bool runs : {true, false}) {
      SCOPED_TRACE(runs ? "the child runs an engine" : "the child exits at once");
      const tChildEnd end = RunChild([&](int out) {
        if (runs) {
          const std::string bits = RunBits();
          if (write(out, bits.data(), bits.size()) != static_cast<ssize_t>(bits.size())) _exit(98);
        }
        std::exit(0);
      });
      ASSERT_TRUE(end.finished) << "the child hung";
      EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << end.status;
      EXPECT_EQ(end.output, runs ? parent : std::string());
    }
  }
  unsetenv("SUITE_THREADS");
}

// exit from another thread while runs on all threads are in progress ends
// the process at once and cleanly: nothing the runs use is freed or waited
// for. Each case is a fresh process (no earlier fan-out), which a minute's
// alarm ends when it hangs.
TEST(EngineThreadsTest, ExitWhileARunIsInProgressEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int delayMs : {20, 60, 150}) {
    SCOPED_TRACE(delayMs);
    EXPECT_EXIT(
        {
          alarm(60);
          SetThreads(AllThreads());
          static std::atomic<bool> running{false};
          std::thread([] {
            for (;;) {
              running = true;
              RunBits();
            }
          }).detach();
          while (!running) std::this_thread::yield();
          std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
