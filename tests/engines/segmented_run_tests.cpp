// The engines on several threads against the plain loop: a fault forced at a
// chosen iteration, and factorisations failing in many draws, must end
// exactly as in the single-threaded run (the same exception, record, outputs,
// boxes and generator state). The identical results of regular runs at 1, 2
// and all threads are the golden output tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include "engines/Bayes_Engines.h"
#include "engines/Engine_Threads.h"
#include "engines/Segmented_Run.h"
#include "numerics/distrib.h"
#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"
#include "platform/Messages.h"
#include "tests/support/EngineThreadsTestSupport.h"

namespace {

constexpr long double kSentinel = -777.25L;
constexpr std::int32_t kIterations = 1000000;

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// Everything a run leaves behind.
struct tOutcome {
  std::string error;  // the exception's type, empty when none
  long double values[16];
  std::int32_t state1 = 0, state2 = 0;
  std::size_t boxes = 0;
  std::string firstBox;

  void ExpectSameAs(const tOutcome& o) const {
    EXPECT_EQ(error, o.error);
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(SameBits(values[i], o.values[i])) << "value " << i;
    EXPECT_EQ(state1, o.state1);
    EXPECT_EQ(state2, o.state2);
    EXPECT_EQ(boxes, o.boxes);
    EXPECT_EQ(firstBox, o.firstBox);
  }
};

// Covariate inputs: task 1, task 2, then m covariates.
struct tCovariateInputs {
  int m = 1;
  tVector sd, mean, scores;
  tMatrix R;
};

tCovariateInputs OneCovariate() {
  tCovariateInputs in;
  const long double sds[3] = {15, 15, 10}, means[3] = {100, 100, 50}, cases[3] = {70, 95, 45};
  for (int i = 1; i <= 3; ++i) {
    in.sd[i] = sds[i - 1];
    in.mean[i] = means[i - 1];
    in.scores[i] = cases[i - 1];
    in.R(i, i) = 1;
  }
  in.R(1, 2) = in.R(2, 1) = 0.6L;
  in.R(1, 3) = in.R(3, 1) = 0.4L;
  in.R(2, 3) = in.R(3, 2) = 0.3L;
  return in;
}

// Two identical covariates: every draw's Kronecker factorisation fails.
tCovariateInputs TwinCovariates() {
  tCovariateInputs in;
  in.m = 2;
  const long double sds[4] = {10, 12, 5, 5}, means[4] = {50, 60, 20, 20},
                    cases[4] = {45, 70, 22, 22};
  for (int i = 1; i <= 4; ++i) {
    in.sd[i] = sds[i - 1];
    in.mean[i] = means[i - 1];
    in.scores[i] = cases[i - 1];
    for (int j = 1; j <= 4; ++j) in.R(i, j) = i == j ? 1 : 0;
  }
  in.R(1, 2) = in.R(2, 1) = 0.55L;
  in.R(3, 4) = in.R(4, 3) = 1;
  return in;
}

enum class tEngine { DifferenceCalibrated, CovariatesStandard, Deficit, DifferenceFar };

// The case's score on task X in the DifferenceFar runs (task Y at the mean):
// effect values near the largest whose Phi can be computed.
long double gFarCase = 0;

tOutcome RunEngine(tEngine engine, const tCovariateInputs& in, std::int32_t iterations) {
  platform::ScriptedMessages messages;
  platform::ClearFloatingPointFaults();
  tOutcome o;
  tBayes_results r;
  long double* fields[8] = {&r.OneTailedP,      &r.TwoTailedP, &r.Percentage,
                            &r.PercentageLower, &r.PercentageUpper, &r.EffectSize,
                            &r.EffectSizeLower, &r.EffectSizeUpper};
  for (long double* f : fields) *f = kSentinel;
  tVector condMeans, condSDs;
  for (int i = 1; i <= 20; ++i) condMeans[i] = condSDs[i] = kSentinel;
  long double rho = kSentinel, z1 = kSentinel, z2 = kSentinel;
  try {
    switch (engine) {
      case tEngine::DifferenceCalibrated:
        BayesDifferenceCalibrated(20, iterations, true, 100, 15, 100, 15, 0.9L, 70, 95, true, 95, r);
        break;
      case tEngine::CovariatesStandard:
        BayesDifferenceCovariatesStandard(in.m, 20, iterations, true, true, 95, in.sd, in.mean,
                                          in.scores, in.R, condMeans, condSDs, rho, z1, z2, r);
        break;
      case tEngine::DifferenceFar:
        BayesDifferenceStandard(20, iterations, true, 0, 1, 0, 1, 0.5L, gFarCase, 0, true, 95, r);
        break;
      case tEngine::Deficit:
        BayesDeficitCovariates(in.m, 20, iterations, true, false, 95, in.sd, in.mean, in.scores,
                               in.R, z1, z2, r);
        break;
    }
  } catch (const std::exception& e) {
    o.error = typeid(e).name();
    o.error += e.what();
  }
  for (int i = 0; i < 8; ++i) o.values[i] = *fields[i];
  o.values[8] = condMeans[1];
  o.values[9] = condMeans[2];
  o.values[10] = condSDs[1];
  o.values[11] = condSDs[2];
  o.values[12] = rho;
  o.values[13] = z1;
  o.values[14] = z2;
  o.values[15] = condMeans[3];
  o.state1 = RandomState1;
  o.state2 = RandomState2;
  o.boxes = messages.shown.size();
  if (!messages.shown.empty()) o.firstBox = messages.shown.front().text;
  platform::ClearFloatingPointFaults();
  return o;
}

// The fault hook: in the counting run it faults at the chosen call and notes
// that iteration's effect value; in the threaded runs it faults on that value.
std::int64_t gCalls = 0, gFaultAt = 0;
long double gTarget = 0;
bool gCounting = false;
bool gThrow = false;

void Fault() {
  if (gThrow) throw EArgumentError("injected");
  std::feraiseexcept(FE_INVALID);  // left pending, as a faulting operation leaves it
}

void Hook(long double z) {
  if (gCounting) {
    if (++gCalls == gFaultAt) {
      gTarget = z;
      Fault();
    }
  } else if (SameBits(z, gTarget)) {
    Fault();
  }
}

struct tFaultCase {
  const char* name;
  tEngine engine;
  std::int64_t iteration;  // 1-based, where the fault is forced
  bool throwError;         // else a pending invalid-operation flag
};

class FaultInjectionTest : public ::testing::TestWithParam<tFaultCase> {
protected:
  void TearDown() override {
    engines_detail::DrawHook.store(nullptr);
    unsetenv("SUITE_THREADS");
  }
};

TEST_P(FaultInjectionTest, EndsAsTheSingleThreadedRun) {
  const tFaultCase& c = GetParam();
  const tCovariateInputs in = OneCovariate();
  gThrow = c.throwError;
  gFaultAt = c.iteration;
  gCalls = 0;
  gCounting = true;
  engines_detail::DrawHook.store(Hook);
  SetThreads(1);
  const tOutcome plain = RunEngine(c.engine, in, kIterations);
  ASSERT_EQ(gCalls, c.iteration);  // the fault ended the run there
  ASSERT_FALSE(plain.error.empty());
  EXPECT_NE(plain.error.find(c.throwError ? "EArgumentError" : "EInvalidOp"), std::string::npos)
      << plain.error;
  gCounting = false;
  for (const int threads : {2, AllThreads()}) {
    SCOPED_TRACE(threads);
    SetThreads(threads);
    RunEngine(c.engine, in, kIterations).ExpectSameAs(plain);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Engines, FaultInjectionTest,
    ::testing::Values(
        tFaultCase{"PilotFlag", tEngine::DifferenceCalibrated, 37, false},
        tFaultCase{"MiddleFlag", tEngine::DifferenceCalibrated, 612345, false},
        tFaultCase{"LastError", tEngine::DifferenceCalibrated, kIterations, true},
        tFaultCase{"MiddleError", tEngine::CovariatesStandard, 400001, true},
        tFaultCase{"LateFlag", tEngine::Deficit, 987654, false}),
    [](const auto& info) { return std::string(info.param.name); });

void CountCall(long double) { ++gCalls; }

// An effect value whose Phi is out of reach (the argument error of the
// normal distribution function) ends the run at that iteration, in the
// pilot or in a parallel pass, as on one thread.
TEST(SegmentedRunTest, PhiOutOfReachEndsAsTheSingleThreadedRun) {
  const tCovariateInputs unused;
  const struct {
    long double farCase;
    std::int64_t iteration;  // the first whose Phi is out of reach
  } cases[] = {{52000, 2}, {41000, 2374}, {36000, 35448}, {34000, 480460}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.farCase));
    gFarCase = c.farCase;
    gCalls = 0;
    engines_detail::DrawHook.store(CountCall);
    SetThreads(1);
    const tOutcome plain = RunEngine(tEngine::DifferenceFar, unused, kIterations);
    engines_detail::DrawHook.store(nullptr);
    EXPECT_EQ(gCalls, c.iteration);
    EXPECT_NE(plain.error.find("EArgumentError"), std::string::npos) << plain.error;
    for (const int threads : {2, AllThreads()}) {
      SCOPED_TRACE(threads);
      SetThreads(threads);
      RunEngine(tEngine::DifferenceFar, unused, kIterations).ExpectSameAs(plain);
    }
  }
  unsetenv("SUITE_THREADS");
}

// A body that leaves a fault pending without testing for it: the run tests
// the flags as soon as the body returns, so the first draw above 4.2 (which
// overflows) ends the run there, in the plain loop and in a pass alike.
tOutcome RunUntestedBody() {
  platform::ClearFloatingPointFaults();
  RandomState1 = DefaultSeed1;
  RandomState2 = DefaultSeed2;
  const tNormal_distribution normal(0, 1);
  tSample_array<double> zlist(kIterations);
  tOutcome o;
  for (long double& v : o.values) v = kSentinel;
  try {
    o.values[0] = engines_detail::RunDraws(kIterations, zlist, normal, [&](auto& draws) {
      const long double z = normal.RandomValue(draws.Random);
      if (z > 4.2L) {
        volatile long double big = 1e4000L;
        big = big * big;
      }
      return z;
    });
  } catch (const std::exception& e) {
    o.error = typeid(e).name();
  }
  o.state1 = RandomState1;
  o.state2 = RandomState2;
  platform::ClearFloatingPointFaults();
  return o;
}

TEST(SegmentedRunTest, FaultLeftPendingByTheBodyEndsAsTheSingleThreadedRun) {
  SetThreads(1);
  const tOutcome plain = RunUntestedBody();
  EXPECT_NE(plain.error.find("EOverflow"), std::string::npos) << plain.error;
  for (const int threads : {2, AllThreads()}) {
    SCOPED_TRACE(threads);
    SetThreads(threads);
    RunUntestedBody().ExpectSameAs(plain);
  }
  unsetenv("SUITE_THREADS");
}

// A failing factorisation in every draw: one box, for the first draw, and the
// run goes on with the partial factors on all threads as on one.
TEST(SegmentedRunTest, FailingFactorisationsShowOneBoxOnAnyThreadCount) {
  const tCovariateInputs twins = TwinCovariates();
  SetThreads(1);
  const tOutcome plain = RunEngine(tEngine::CovariatesStandard, twins, 300000);
  EXPECT_TRUE(plain.error.empty()) << plain.error;
  EXPECT_EQ(plain.boxes, 1u);
  EXPECT_NE(plain.firstBox.find("Not pos def"), std::string::npos);
  for (const int threads : {2, AllThreads()}) {
    SCOPED_TRACE(threads);
    SetThreads(threads);
    RunEngine(tEngine::CovariatesStandard, twins, 300000).ExpectSameAs(plain);
  }
  unsetenv("SUITE_THREADS");
}

}  // namespace
