#include "numerics/distrib.h"
bool NearlyEqual(long double a, long double b) { return (b > a ? b - a : a - b) < Tolerance; }
std::string FormatBound(long double) { return {}; }
bool CheckArgument(bool, int) { return true; }
bool CheckBound(int, long double, long double) { return true; }
long double IntegerPower(std::int32_t, long double) { return 0; }
long double RealPower(long double, long double) { return 0; }
std::int32_t FloorToInteger(long double) { return 0; }
long double LogGamma(long double) { return 0; }
long double GammaSeries(long double, long double) { return 0; }
long double GammaContinuedFraction(long double, long double) { return 0; }
long double IncompleteGammaP(long double, long double) { return 0; }
long double BetaContinuedFraction(long double, long double, long double) { return 0; }
long double IncompleteBeta(long double, long double, long double) { return 0; }
