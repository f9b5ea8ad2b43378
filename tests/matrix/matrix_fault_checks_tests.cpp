// Every matrix and raw-data routine whose arithmetic can fault ends with the
// fault test: one row per routine, with arguments that make it fault and the
// error it must raise (never an inf or a nan left in its output, nor a box
// that shows one). Routines that only move, compare or clear elements have
// no row.
#include <functional>
#include <memory>
#include <string>

#include "tests/matrix/matrix_test_support.h"
#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"
#include "platform/Messages.h"

namespace {

// Builds a table of calls whose arguments make the arithmetic fault, then runs them in turn
// through one loop. The loop clears the floating-point state, makes the call and compares the text
// of the caught error with one of the three strings below. It then checks that no message box was
// shown and no fault is still pending. The inputs are finite numbers, so a fault can only come
// from the routine's own arithmetic. The rows share their input and output objects, so a call that
// changes an input must work on its own copy.
constexpr const char* Invalid = "Invalid floating point operation";
constexpr const char* ZeroDivide = "Floating point division by zero";
constexpr const char* Overflow = "Floating point overflow";

constexpr long double Huge = 1e3000L;  // its square overflows

// The first two strings serve only to label a failure. std::function gives lambdas of different
// types one common type, so they fit in one array.
struct FaultRow {
  const char* routine;
  const char* arguments;
  std::function<void()> call;
  const char* error;
};

std::unique_ptr<tData_matrix> Column(std::initializer_list<long double> values) {
  auto X = std::make_unique<tData_matrix>();
  int i = 1;
  for (long double x : values) (*X)(i++, 1) = x;
  return X;
}

TEST(MatrixFaultChecks, EveryRoutineThatCanFaultRaises) {
  const tMatrix big = MakeMatrix({{Huge}});
  const tVector bigVector = MakeVector({Huge});
  const auto bigData = Column({Huge});
  // The mean is 0, so the deviations stay at 1e3000 and -1e3000, and the overflow comes only when
  // they are squared or multiplied.
  const auto spread = Column({Huge, -Huge});
  // Added in row order, the running sum is 1e4932, 0, -1e4932 and stays in range. The mean is
  // about -3.3e4931, so the first deviation is about 1.33e4932, past the long double limit of
  // about 1.19e4932. With the two negative values first, the sum itself would overflow.
  const auto extreme = Column({1e4932L, -1e4932L, -1e4932L});
  tMatrix out;
  tVector v;
  int rows = 0, cols = 0;
  bool ok = false;
  // A store to a volatile must be carried out, so the DotProduct result counts as used.
  volatile long double sink = 0;
  const FaultRow table[] = {
      {"AddVectors", "1e4932 + 1e4932",
       [&] { AddVectors(1, MakeVector({1e4932L}), MakeVector({1e4932L}), v); }, Overflow},
      {"DotProduct", "1e3000 squared", [&] { sink = DotProduct(1, bigVector, bigVector); }, Overflow},
      {"ScaleVector", "1e3000 times 1e3000", [&] { ScaleVector(1, bigVector, v, Huge); }, Overflow},
      {"AddMatrices", "1e4932 + 1e4932",
       [&] { AddMatrices(MakeMatrix({{1e4932L}}), MakeMatrix({{1e4932L}}), 1, out); }, Overflow},
      {"SubtractMatrices", "1e4932 - (-1e4932)",
       [&] { SubtractMatrices(MakeMatrix({{1e4932L}}), MakeMatrix({{-1e4932L}}), 1, out); }, Overflow},
      {"MultiplyMatrices", "1e3000 squared", [&] { MultiplyMatrices(big, big, 1, out); }, Overflow},
      {"MultiplyMatricesRect", "1e3000 squared", [&] { MultiplyMatricesRect(big, big, 1, 1, 1, out); },
       Overflow},
      {"DivideMatrix", "by 0", [&] { DivideMatrix(1, big, out, 0.0); }, ZeroDivide},
      {"ScaleMatrixInPlace", "1e3000 times 1e3000",
       [&] {
         // The routine writes to its argument, and big is shared with other rows.
         tMatrix A = big;
         ScaleMatrixInPlace(1, A, Huge);
       },
       Overflow},
      {"ScaleMatrix", "1e3000 times 1e3000", [&] { ScaleMatrix(1, big, out, Huge); }, Overflow},
      {"ScaleMatrixRect", "1e3000 times 1e3000", [&] { ScaleMatrixRect(1, 1, big, Huge, out); }, Overflow},
      {"MultiplyMatrixVector", "1e3000 squared", [&] { MultiplyMatrixVector(big, 1, bigVector, v); },
       Overflow},
      {"MultiplyMatrixVectorRect", "1e3000 squared",
       [&] { MultiplyMatrixVectorRect(big, 1, 1, bigVector, v); }, Overflow},
      {"InvertMatrix", "an elimination step overflows",
       [&] { InvertMatrix(MakeMatrix({{1, 1e4900L}, {1e4900L, 0}}), 2, out); }, Overflow},
      {"InvertMatrix", "a NaN pivot after an overflow stops the search",
       [&] {
         // Eliminating with the pivot 1 turns the lower block into infinities of both signs, and
         // combining those gives a NaN. The expected error is therefore the invalid operation, not
         // the overflow that came first.
         InvertMatrix(MakeMatrix({{1, 1e4900L, -1e4900L}, {1e4900L, 0, 0}, {-1e4900L, 0, 0}}), 3, out);
       },
       Invalid},
      {"CholeskyFactor", "the second pivot overflows to -inf",
       [&] {
         // The large value is only in the lower triangle: the second pivot is 1 - (1e4900)^2. Read
         // from the upper triangle, the matrix would be the identity and nothing would fault.
         tMatrix A = MakeMatrix({{1, 0}, {1e4900L, 1}});
         CholeskyFactor(2, A);
       },
       Overflow},
      {"CholeskyDecompose", "the second pivot overflows to -inf",
       [&] {
         tMatrix A = MakeMatrix({{1, 0}, {1e4900L, 1}});
         CholeskyDecompose(2, A);
       },
       Overflow},
      {"IsPositiveDefinite", "the second pivot overflows to -inf",
       [&] { IsPositiveDefinite(2, MakeMatrix({{1, 0}, {1e4900L, 1}})); }, Overflow},
      {"KroneckerProduct", "1e3000 times 1e3000",
       [&] { KroneckerProduct(big, big, 1, 1, 1, 1, out, rows, cols, ok); }, Overflow},
      {"Cholesky2x2", "a negative first element",
       [&] { Cholesky2x2(MakeMatrix({{-1, 0}, {0, 1}}), out); }, Invalid},
      {"CovarianceFromCorrelation", "SD 1e3000", [&] { CovarianceFromCorrelation(MakeMatrix({{1}}), 1, bigVector, out); },
       Overflow},
      {"CorrelationFromCovariance", "a zero variance",
       [&] { CorrelationFromCovariance(MakeMatrix({{0}}), 1, out, v); }, Invalid},
      {"SSCPFromCorrelation", "SD 1e3000", [&] { SSCPFromCorrelation(MakeMatrix({{1}}), 1, 11, bigVector, out); },
       Overflow},
      {"CovarianceFromSSCP", "a sample of 1", [&] { CovarianceFromSSCP(big, 1, 1, out); }, ZeroDivide},
      {"ConditionalMoments", "the predicted deviation overflows",
       [&] {
         tMatrix cov;
         tVector cm;
         // The covariances 1e100, 0.5 and 1e-100 are all in range. The slope 0.5 / 1e-100 = 5e99
         // times the deviation 1e4900 is what overflows.
         ConditionalMoments(2, 1, MakeMatrix({{1, 0.5L}, {0.5L, 1}}), MakeVector({1e50L, 1e-50L}),
                            MakeVector({0, 0}), MakeVector({0, 1e4900L}), cov, cm);
       },
       Overflow},
      {"ColumnMeans", "a sample of 0 rows",
       [&] {
         tVector m;
         // With no rows the mean is 0 / 0, which is an invalid operation and not a division by
         // zero.
         ColumnMeans(*bigData, 0, 1, m);
       },
       Invalid},
      {"CentreData", "a deviation beyond the range",
       [&] {
         auto D = std::make_unique<tData_matrix>();
         CentreData(*extreme, 3, 1, *D);
       },
       Overflow},
      {"MultiplyTransposedData", "1e3000 squared",
       [&] {
         auto T = std::make_unique<tTransposed_data_matrix>();
         (*T)(1, 1) = Huge;
         MultiplyTransposedData(*T, *bigData, 1, 1, out);
       },
       Overflow},
      {"SSCPFromData", "deviations of 1e3000", [&] { SSCPFromData(*spread, 2, 1, out); }, Overflow},
      {"CorrelationsFromData", "deviations of 1e3000",
       [&] {
         tVector means, sds;
         CorrelationsFromData(*spread, 2, 1, out, means, sds);
       },
       Overflow},
  };
  for (const FaultRow& row : table) {
    // Fault flags are sticky, so one left by an earlier row would be blamed on this one.
    platform::ClearFloatingPointFaults();
    platform::ScriptedMessages messages;
    // A call that returns normally leaves this text, so the comparison fails and says so.
    std::string raised = "nothing";
    try {
      row.call();
    } catch (const platform::EMathError& e) {
      // The errors are caught through their common base, so the message text is what tells them
      // apart.
      raised = e.Message();
    }
    EXPECT_EQ(raised, row.error) << row.routine << " (" << row.arguments << ")";
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(messages.shown.empty()) << row.routine << ": " << messages.shown.front().text;
    EXPECT_FALSE(platform::FloatingPointFaultPending()) << row.routine;
  }
  // The last row must not leave a fault for the tests that run after this one.
  platform::ClearFloatingPointFaults();
}

}  // namespace
