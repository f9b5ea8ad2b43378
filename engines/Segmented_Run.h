// The draw loop of every engine, run either as the plain loop or in
// speculative segments on all cores, with the same results bit for bit.
//
// One iteration (the engine's loop body) is a function of the stream
// position at which it starts: two runs of the body that start at the same
// position of the uniform stream draw and compute the same. The samplers'
// rejection steps consume a variable number of uniforms, so where iteration
// i starts is not known in advance; but a run of the body started at an
// arbitrary position soon starts an iteration where the true sequence does,
// and from there on it runs the true iterations.
//
// A parallel pass splits the stream ahead into stretches (over the expected
// need from the uniforms per iteration so far, plus a margin), four per
// thread and shorter towards the end, which the threads claim in order. A
// thread jumps to its stretch's start and runs the unchanged body, recording
// per iteration its start position and its effect value. On reaching the
// next stretch's start it takes that stretch over when nobody has claimed it
// (its records go on there, lined up by construction); otherwise it stops at
// its first iteration start that is also one of the next stretch's thread.
// The last stretch stops once the ones before tell how many iterations the
// pass still needs. Stretches start at even positions: where every attempt
// of a sampler takes two uniforms, a start at an odd offset might never line
// up, and the position test verifies the lining up instead of assuming it.
// Then the true iterations are taken in order: the threads store their
// effect values in the sample array and compute their Phi terms, while one
// of them adds those in iteration order into the one extended running sum;
// the caller sets the generator where the plain loop would have left it.
// The first pass is a short pilot on the calling thread that measures the
// uniforms per iteration; a pass that falls short is followed by another
// from where it ended.
//
// Anything irregular at a true iteration (a pending floating-point fault, an
// exception, a factorisation failure whose box is still to be shown) makes
// the caller run that iteration in the plain loop, from its recorded start
// and with the caller's floating-point state: so every fault, message and
// record state is exactly the plain loop's. A stretch that falls short or
// never lines up just ends the pass early; the next pass goes on from the
// last true iteration start. The stretches run on the engines' threads
// (Engine_Threads.h), each with the caller's floating-point environment
// (rounding, precision and the fault flags).
#pragma once

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "engines/Engine_Threads.h"
#include "engines/Monte_Carlo_Summary.h"
#include "engines/Stage_Clock.h"
#include "numerics/distrib.h"
#include "platform/FloatingPoint.h"

namespace engines_detail {

// Runs with fewer iterations, or on one thread, use the plain loop.
constexpr std::int32_t MinSegmentedIterations = 250000;

// Test seam: when set, called with every iteration's effect value before it
// is stored (in the plain loop and in the segments alike); it may raise a
// floating-point flag or throw, as a fault of the body would.
inline std::atomic<void (*)(long double)> DrawHook{nullptr};

// What the loop body draws from, in the plain loop: the program-wide
// generator; the first failed factorisation of the run shows its box, later
// ones are silent (the run goes on with the partial factor either way).
struct tPlainDraws {
  tGlobalRandom Random;
  bool BoxShown = false;
  bool ShowBox() const { return !BoxShown; }
  void FactorisationFailed() { BoxShown = true; }
};

// Thrown by a segment's body where the plain loop would show a box.
struct tIrregularDraw {};

// What the loop body draws from in a segment: a private stream. A failed
// factorisation is irregular unless the run has shown its box already.
struct tSegmentDraws {
  tRandomStream Random;
  bool Silent = false;
  bool ShowBox() const { return false; }
  void FactorisationFailed() const {
    if (!Silent) throw tIrregularDraw{};
  }
};

// One stretch's records. Pos[j] is the start of iteration j (relative to the
// pass's base state); Pos[Count] is where its thread stopped: the start of
// the next iteration (an irregular one when Irregular is set).
template <class Element>
struct tSegment {
  std::uint64_t Start = 0;   // the first iteration's start
  std::uint64_t StopAt = 0;  // the last thread stops at a start at or beyond it
  std::int64_t Capacity = 0;
  std::int64_t Limit = 0;    // at most this many iterations
  std::uint64_t* Pos = nullptr;  // Capacity + 1 starts
  // Capacity effect values, in extended precision; after the pass, the
  // true iterations' Phi terms in their place.
  long double* Phi = nullptr;
  std::int64_t Count = 0;
  bool Irregular = false;
  // Own index j and the next thread's index at the first common start.
  std::int64_t AlignedAt = -1, PeerIndex = -1;
  std::atomic<std::int64_t> Published{0};  // Pos[0..Published-1] readable
  std::atomic<bool> Done{false};
  std::atomic<int> State{0};  // 0 unclaimed, 1 claimed by a thread

  // Bytes of the records for capacity iterations, in the block's order.
  static std::size_t Bytes(std::int64_t capacity) {
    const std::size_t c = static_cast<std::size_t>(capacity);
    return Rounded((c + 1) * sizeof(std::uint64_t)) + Rounded(c * sizeof(long double));
  }
  // Places the records at block (Bytes(capacity) bytes); returns their end.
  unsigned char* Place(std::int64_t capacity, unsigned char* block) {
    const std::size_t c = static_cast<std::size_t>(capacity);
    Capacity = capacity;
    Pos = reinterpret_cast<std::uint64_t*>(block);
    block += Rounded((c + 1) * sizeof(std::uint64_t));
    Phi = reinterpret_cast<long double*>(block);
    return block + Rounded(c * sizeof(long double));
  }
  static std::size_t Rounded(std::size_t bytes) { return (bytes + 63) / 64 * 64; }
};

// Iterations a thread runs past the next stretch's start looking for a
// common start before it gives up (lining up takes about 10 to 1,100); the
// pass then ends there and the next one goes on.
constexpr std::int64_t MaxOverlap = 16384;

// For the last stretch of a pass, once every stretch before it has
// stopped: how many of its records the pass takes (its iterations less the
// true ones before, from the index where the one before lined up with it),
// or 0 when one stopped without lining up (the pass ends there). -1 while
// one of them still runs. The last stretch runs to this instead of to the
// end of the margin that the estimate of the uniforms per iteration leaves.
template <class Element>
std::int64_t LastStretchLimit(const std::vector<tSegment<Element>>& segs) {
  const std::size_t last = segs.size() - 1;
  if (last == 0) return -1;  // the pilot: its limit is its own
  std::int64_t before = 0;
  for (std::size_t k = 0; k < last; ++k) {
    const tSegment<Element>& s = segs[k];
    if (!s.Done.load(std::memory_order_acquire)) return -1;
    if (s.AlignedAt < 0) return 0;
    before += s.AlignedAt - (k == 0 ? 0 : segs[k - 1].PeerIndex);
  }
  return std::max<std::int64_t>(0, segs[last - 1].PeerIndex + segs[last].Limit - before);
}

// Runs stretch k of a pass, then the ones after it as long as nobody has
// claimed them: on reaching the start of an unclaimed stretch it takes that
// stretch over, its records going on there at index 0; a claimed one it
// lines up with.
template <class Element, class Body>
void RunStretches(std::vector<tSegment<Element>>& segs, std::size_t k, std::int32_t base1,
                  std::int32_t base2, bool silent, Body& body) {
  tSegmentDraws draws{tRandomStream(base1, base2), silent};
  draws.Random.Skip(segs[k].Start);
  for (;; ++k) {
    tSegment<Element>& seg = segs[k];
    tSegment<Element>* next = k + 1 < segs.size() ? &segs[k + 1] : nullptr;
    bool handOver = false;
    std::int64_t n = 0, peer = 0, overlap = 0;
    std::int64_t limit = -1;  // the last stretch's records of use, once known
    for (;;) {
      const std::uint64_t pos = draws.Random.Position;
      seg.Pos[n] = pos;
      seg.Published.store(n + 1, std::memory_order_release);
      if (next) {
        if (pos >= next->Start) {
          int unclaimed = 0;
          if (overlap == 0 && next->State.compare_exchange_strong(unclaimed, 1)) {
            seg.AlignedAt = n;
            seg.PeerIndex = 0;
            handOver = true;
            break;
          }
          // Is pos a start of the next stretch's thread too? Wait until it
          // has got there.
          bool aligned = false, stop = false;
          for (;;) {
            const bool done = next->Done.load(std::memory_order_acquire);
            const std::int64_t avail = next->Published.load(std::memory_order_acquire);
            while (peer < avail && next->Pos[peer] < pos) ++peer;
            if (peer < avail) {
              aligned = next->Pos[peer] == pos;
              break;
            }
            if (done) {  // it stopped before pos: the two never line up
              stop = true;
              break;
            }
            std::this_thread::yield();
          }
          if (aligned) {
            seg.AlignedAt = n;
            seg.PeerIndex = peer;
            break;
          }
          if (stop || ++overlap > MaxOverlap) break;
        }
      } else if (pos >= seg.StopAt) {
        break;
      } else if (limit < 0 && (n & 63) == 0) {
        limit = LastStretchLimit(segs);
      }
      if (n == seg.Capacity || n == seg.Limit || (limit >= 0 && n >= limit)) break;
      try {
        const long double z = body(draws);
        bool faulted = platform::FloatingPointFaultPending();
        if (auto hook = DrawHook.load(std::memory_order_relaxed); hook && !faulted) {
          hook(z);
          faulted = platform::FloatingPointFaultPending();
        }
        if (faulted) {
          platform::ClearFloatingPointFaults();  // the plain loop raises it again
          seg.Irregular = true;
          break;
        }
        seg.Phi[n] = z;
      } catch (...) {
        seg.Irregular = true;
        break;
      }
      ++n;
    }
    seg.Count = n;
    seg.Done.store(true, std::memory_order_release);
    if (!handOver) return;
  }
}

// Records per piece of the Phi terms' work after a pass: short enough that
// the ordered sum follows the threads closely.
constexpr std::int64_t PhiPiece = 1024;

// The pilot's pieces, an eighth as long: its 2048 records in sixteen pieces,
// so that every thread has some.
constexpr std::int64_t PilotPhiPiece = PhiPiece / 8;

// One stretch of true iterations of a pass: records from..to-1 of s, sample
// indices first onwards.
template <class Element>
struct tPiece {
  tSegment<Element>* s;
  std::int64_t from, to;
  std::int32_t first;
  std::int64_t fault = -1;  // the first record whose Phi faults, if any
};

// Stores the piece's effect values in the sample array and puts their Phi
// terms in their place, up to the first record whose Phi faults: that one
// is noted (its flags cleared), and the plain loop runs its iteration.
template <class Element>
void PhiOfPiece(tPiece<Element>& piece, tSample_array<Element>& zlist, const tNormal_distribution& Normal) {
  long double* const phi = piece.s->Phi;
  Element* const out = &zlist[piece.first];
  for (std::int64_t j = piece.from; j < piece.to; ++j) out[j - piece.from] = static_cast<Element>(phi[j]);
  // In blocks with one test of the flags each (CdfBlock); a block with
  // anything unusual is taken again value by value through Cdf, its effect
  // values still there.
  constexpr std::int64_t Block = 64;
  for (std::int64_t b = piece.from; b < piece.to; b += Block) {
    const std::int64_t e = std::min(piece.to, b + Block);
    long double p[Block];
    if (Normal.CdfBlock(&phi[b], p, static_cast<int>(e - b))) {
      for (std::int64_t j = b; j < e; ++j) phi[j] = p[j - b];
      continue;
    }
    platform::ClearFloatingPointFaults();
    for (std::int64_t j = b; j < e; ++j) {
      bool faulted;
      try {
        const long double q = Normal.Cdf(phi[j]);
        faulted = platform::FloatingPointFaultPending();
        phi[j] = q;
      } catch (...) {
        faulted = true;
      }
      if (faulted) {
        platform::ClearFloatingPointFaults();
        piece.fault = j;
        return;
      }
    }
  }
}

// The sizing of the passes.
// The first pass (the pilot), on the calling thread: long enough to measure
// the uniforms per iteration.
constexpr std::int64_t PilotIterations = 2048;
// The smallest stretch worth a thread.
constexpr std::int64_t MinPerSegment = 2048;
// More stretches than threads, so that a thread held up by the load of the
// machine does not hold up the pass.
constexpr std::int64_t StretchesPerThread = 4;
// The stretches' lengths: the first half of them four units long, the next
// quarter two, the last quarter one (so that the threads that finish last
// have short stretches left), which makes eleven units for every four.
constexpr std::int64_t UnitsPerFourStretches = 11;
// The stream a pass covers: the expected need of the remaining iterations
// (the uniforms per iteration so far) 1.5% over, and 64 uniforms more for
// the shortest remainders, so that a pass seldom falls short of the
// remaining iterations (which costs another pass) while the stretch beyond
// the last true iteration, run for nothing, stays short.
constexpr long double StreamMargin = 1.015L;
constexpr long double StreamSlack = 64;
// Room in every stretch's records over the expected count of the longest:
// a quarter more, the iterations of a lining up (MaxOverlap) and these.
constexpr std::int64_t RecordSlack = 64;

// How one pass is cut: its stretches, the threads that run them and each
// stretch's length in units.
struct tPassPlan {
  bool Pilot = false;
  std::size_t Stretches = 0;
  int Threads = 0;
  std::vector<std::uint64_t> Weight;
  std::uint64_t Units = 0;  // the sum of the weights
};

// The plan of a pass over the remaining iterations: false when the pass
// would have fewer than two stretches (the plain loop does the rest). The
// stretches are weighted only where a one-unit stretch would still have
// twice the smallest length; otherwise they are of equal length, as ones too
// short would seldom line up.
inline bool PlanPass(std::int64_t remaining, int threads, bool pilot, tPassPlan& plan) {
  const std::int64_t stretches =
      pilot ? 1
            : std::min<std::int64_t>(StretchesPerThread * static_cast<std::int64_t>(threads),
                                     remaining / MinPerSegment);
  if (stretches < 2 && !pilot) return false;
  const std::size_t S = static_cast<std::size_t>(stretches);
  plan.Pilot = pilot;
  plan.Stretches = S;
  plan.Threads = static_cast<int>(std::min<std::int64_t>(threads, stretches));
  plan.Weight.assign(S, 1);
  if (!pilot && remaining * 4 / (UnitsPerFourStretches * stretches) >= 2 * MinPerSegment)
    for (std::size_t k = 0; k < S; ++k) plan.Weight[k] = k < S / 2 ? 4 : k < S * 3 / 4 ? 2 : 1;
  plan.Units = 0;
  for (const std::uint64_t w : plan.Weight) plan.Units += w;
  return true;
}

// Lays out the records of every stretch of a pass in one block (the kept
// scratch), each with room for the expected count of the longest, and sets
// where each stretch starts in the stream (relative to the pass's base
// state), where the last one stops and how many iterations each may run:
// the stream ahead over the expected need, cut in the plan's units at even
// positions. The pilot runs its iterations whatever they consume. Throws
// std::bad_alloc (no room for the records).
template <class Element>
void LayOutRecords(std::vector<tSegment<Element>>& segs, const tPassPlan& plan, std::int64_t remaining,
                   long double perIteration, tScratch& scratch) {
  const std::size_t S = plan.Stretches;
  const std::int64_t longest =
      remaining * static_cast<std::int64_t>(plan.Weight[0]) / static_cast<std::int64_t>(plan.Units);
  const std::int64_t capacity = plan.Pilot ? std::min<std::int64_t>(PilotIterations, remaining)
                                           : longest + longest / 4 + MaxOverlap + RecordSlack;
  unsigned char* block = static_cast<unsigned char*>(scratch.Get(S * tSegment<Element>::Bytes(capacity)));
  for (auto& seg : segs) block = seg.Place(capacity, block);
  if (plan.Pilot) {
    segs[0].Limit = segs[0].Capacity;
    segs[0].StopAt = ~std::uint64_t{0};
    return;
  }
  const long double length = perIteration * static_cast<long double>(remaining) * StreamMargin + StreamSlack;
  const std::uint64_t unit = static_cast<std::uint64_t>(length / static_cast<long double>(plan.Units) / 2) * 2;  // even
  std::uint64_t start = 0;
  for (std::size_t k = 0; k < S; ++k) {
    segs[k].Start = start;
    start += unit * plan.Weight[k];
    segs[k].Limit = k + 1 == S ? remaining : ~std::uint64_t{0} >> 2;
  }
  for (auto& seg : segs) seg.StopAt = start;
}

// Runs the stretches of a pass on the plan's threads from the generator's
// base state, each task claiming its stretch unless a thread before it has
// taken it over (RunStretches); then puts back the caller's floating-point
// environment as at the pass's start (RestoreEnvironment).
template <class Element, class Body>
void FanOut(std::vector<tSegment<Element>>& segs, const tPassPlan& plan, std::int32_t base1, std::int32_t base2,
            bool silent, const std::fenv_t& env, Body& body) {
  tStageTimer timer(plan.Pilot ? &tRunStages::Pilot : &tRunStages::Passes);
  RunTasks(plan.Stretches, plan.Threads, [&](std::size_t k) {
    if (k < static_cast<std::size_t>(plan.Threads)) timer.ThreadBegan();
    int unclaimed = 0;
    if (segs[k].State.compare_exchange_strong(unclaimed, 1)) RunStretches(segs, k, base1, base2, silent, body);
  });
  RestoreEnvironment(env);  // the caller's faults as at the pass's start
  if (!plan.Pilot) timer.CountPass(segs);
}

// Where a pass's true iterations end: the start of the one after them
// (relative to the pass's base state), and whether the plain loop is to run
// that one (where it was irregular).
struct tPassEnd {
  std::uint64_t At = 0;
  bool Irregular = false;
};

// The true iterations of a pass in order, as pieces of records with their
// sample indices from next on, at most up to Iterations: each stretch's
// records from where the one before lined up with it to where it lined up
// with the next, up to the first stretch that stopped without lining up
// (irregular, short or never lined up), whose end is the pass's end.
template <class Element>
std::vector<tPiece<Element>> TruePieces(std::vector<tSegment<Element>>& segs, bool pilot, std::int32_t next,
                                        std::int32_t Iterations, tPassEnd& end) {
  std::vector<tPiece<Element>> pieces;
  const std::int64_t size = pilot ? PilotPhiPiece : PhiPiece;
  for (std::size_t k = 0; k < segs.size() && next <= Iterations; ++k) {
    tSegment<Element>& s = segs[k];
    const std::int64_t from = k == 0 ? 0 : segs[k - 1].PeerIndex;
    const std::int64_t to =
        std::min<std::int64_t>(s.AlignedAt >= 0 ? s.AlignedAt : s.Count, from + (Iterations - next + 1));
    for (std::int64_t a = from; a < to; a += size)
      pieces.push_back({&s, a, std::min(to, a + size), next + static_cast<std::int32_t>(a - from)});
    next += static_cast<std::int32_t>(to - from);
    end.At = s.Pos[to];
    if (s.AlignedAt < 0) {
      end.Irregular = s.Irregular && to == s.Count;
      break;
    }
  }
  return pieces;
}

// How far the ordered sum went: the pieces whose terms are in it (those of
// a faulting piece up to its fault) and whether one faulted.
struct tSummed {
  std::size_t Pieces = 0;
  bool Faulted = false;
};

// The pieces' effect values stored and their Phi terms computed on all
// threads (PhiOfPiece), and the terms added into Sum in iteration order,
// up to the first that faults: task 0 adds each piece's terms once it is
// done (taking a piece from the back itself while it waits), the others
// compute one piece each unless it is taken already. Then puts back the
// caller's floating-point environment (RestoreEnvironment).
template <class Element>
tSummed SumInOrder(std::vector<tPiece<Element>>& pieces, tSample_array<Element>& zlist,
                   const tNormal_distribution& Normal, int threads, const std::fenv_t& env, long double& Sum) {
  const std::size_t P = pieces.size();
  const std::unique_ptr<std::atomic<int>[]> state(new std::atomic<int>[P]());  // 0 free, 1 taken, 2 done
  auto take = [&](std::size_t t) {
    int free = 0;
    if (!state[t].compare_exchange_strong(free, 1, std::memory_order_acq_rel)) return false;
    PhiOfPiece(pieces[t], zlist, Normal);
    state[t].store(2, std::memory_order_release);
    return true;
  };
  tSummed summed;
  RunTasks(P + 1, threads, [&](std::size_t task) {
    if (task > 0) {
      take(task - 1);
      return;
    }
    tStageTimer timer(&tRunStages::PhiSum);
    // In a local, which no other thread's data shares a cache line with (the
    // extended sum is the same in a register as in memory).
    long double sum = Sum;
    std::size_t back = P;
    for (std::size_t t = 0; t < P;) {
      if (state[t].load(std::memory_order_acquire) != 2) {
        if (!take(t)) {
          while (back > t + 1 && !take(--back)) {
          }
          if (back <= t + 1) std::this_thread::yield();
        }
        continue;
      }
      const tPiece<Element>& piece = pieces[t];
      const std::int64_t end = piece.fault >= 0 ? piece.fault : piece.to;
      const long double* const phi = piece.s->Phi;
      for (std::int64_t j = piece.from; j < end; ++j) sum += phi[j];
      ++t;
      summed.Pieces = t;
      if (piece.fault >= 0) {
        summed.Faulted = true;
        break;
      }
    }
    Sum = sum;
  });
  RestoreEnvironment(env);
  return summed;
}

// What a run's passes and its plain loop advance: the next iteration and the
// running sum, with where the effect values go.
template <class Element>
struct tRunState {
  std::int32_t Iterations;
  tSample_array<Element>& zlist;
  const tNormal_distribution& Normal;
  std::int32_t Next = 1;
  long double Sum = 0;
};

// Stores a pass's true iterations and adds their Phi terms to the sum in
// order (TruePieces, SumInOrder); run.Next moves past them, and end is
// where they end (at a faulting Phi term's iteration, irregular, when the
// sum stopped there). Returns how many there were.
template <class Element>
std::int64_t StitchPass(tRunState<Element>& run, std::vector<tSegment<Element>>& segs, const tPassPlan& plan,
                        int threads, const std::fenv_t& env, tPassEnd& end) {
  tStageTimer timer(&tRunStages::Phi);
  std::vector<tPiece<Element>> pieces = TruePieces(segs, plan.Pilot, run.Next, run.Iterations, end);
  const tSummed summed = SumInOrder(pieces, run.zlist, run.Normal, threads, env, run.Sum);
  std::int64_t taken = 0;
  for (std::size_t t = 0; t < summed.Pieces; ++t) {
    const tPiece<Element>& piece = pieces[t];
    taken += (piece.fault >= 0 ? piece.fault : piece.to) - piece.from;
  }
  run.Next += static_cast<std::int32_t>(taken);
  if (summed.Faulted) {
    const tPiece<Element>& piece = pieces[summed.Pieces - 1];
    end.At = piece.s->Pos[piece.fault];
    end.Irregular = true;
  }
  return taken;
}

// Sets the program-wide generator at position at of the stream from the
// base state (base1, base2): where the plain loop leaves it after the same
// iterations.
inline void ResyncGenerator(std::int32_t base1, std::int32_t base2, std::uint64_t at) {
  RandomState1 = base1;
  RandomState2 = base2;
  JumpRandomState(RandomState1, RandomState2, at);
}

// One iteration of the plain loop: the body on the program-wide generator,
// the flags tested as soon as it returns, the test seam, then the effect
// value stored and its Phi term added.
template <class Element, class Body>
inline void PlainStep(tRunState<Element>& run, tPlainDraws& plain, Body& body) {
  const long double z = body(plain);
  platform::CheckFloatingPointFaults();
  if (auto hook = DrawHook.load(std::memory_order_relaxed)) hook(z);
  run.zlist[run.Next] = static_cast<Element>(z);
  run.Sum += run.Normal.Cdf(z);
  ++run.Next;
}

// The passes of a run on threads threads: the pilot, then passes over the
// expected need from the uniforms per iteration measured so far, each
// followed by the plain loop's run of the irregular iteration it stopped
// at. They end when the iterations are done, or too few are left for a
// pass, or a fault is pending, or there is no room for the records, or
// nothing went through; the plain loop does the rest.
template <class Element, class Body>
void RunPasses(tRunState<Element>& run, tPlainDraws& plain, int threads, Body& body) {
  long double perIteration = 0;  // uniforms per iteration, estimated
  std::uint64_t consumed = 0;    // by the true iterations so far
  std::int64_t counted = 0;
  tScratch scratch;
  while (run.Next <= run.Iterations) {
    const std::int64_t remaining = run.Iterations - run.Next + 1;
    std::fenv_t env;
    std::fegetenv(&env);
    if (platform::FloatingPointFaultPending()) break;
    tPassPlan plan;
    if (!PlanPass(remaining, threads, counted == 0, plan)) break;
    const std::int32_t base1 = RandomState1, base2 = RandomState2;
    std::vector<tSegment<Element>> segs(plan.Stretches);
    try {
      tStageTimer timer(plan.Pilot ? nullptr : &tRunStages::Prepare);
      LayOutRecords(segs, plan, remaining, perIteration, scratch);
    } catch (const std::bad_alloc&) {
      break;
    }
    FanOut(segs, plan, base1, base2, plain.BoxShown, env, body);
    tPassEnd end;
    counted += StitchPass(run, segs, plan, threads, env, end);
    consumed += end.At;
    ResyncGenerator(base1, base2, end.At);
    if (counted == 0) break;
    perIteration = static_cast<long double>(consumed) / static_cast<long double>(counted);
    if (end.Irregular && run.Next <= run.Iterations) PlainStep(run, plain, body);  // shows the box or raises the fault
  }
}

// Runs iterations 1..Iterations of body, storing effect value i in zlist[i]
// and adding Phi(z_i) to the sum in iteration order; leaves the program-wide
// generator where the plain loop leaves it. body(draws) is the engine's loop
// body; it draws through draws.Random and reports a failed factorisation
// through draws.ShowBox() and draws.FactorisationFailed(). The flags are
// tested as soon as it returns (the plain loop raises a pending fault there,
// a pass leaves that iteration to the plain loop), so a body need not end
// with a test of its own.
template <class Element, class Body>
long double RunDraws(std::int32_t Iterations, tSample_array<Element>& zlist,
                     const tNormal_distribution& Normal, Body&& body) {
  tRunState<Element> run{Iterations, zlist, Normal};
  tPlainDraws plain;
  const int threads = EngineThreads();
  if (Iterations >= MinSegmentedIterations && threads > 1) RunPasses(run, plain, threads, body);
  while (run.Next <= Iterations) PlainStep(run, plain, body);
  return run.Sum;
}

}  // namespace engines_detail
