#include "numerics/distrib.h"
std::int32_t TrapezoidPointCount = 0;
double TrapezoidSum = 0;
double StudentTCdf(std::int32_t, double) { return 0; }
double NormalDensity(double) { return 0; }
double TrapezoidStep(int, double, double) { return 0; }
double SimpsonIntegral(double, double) { return 0; }
double NormalCdf(double) { return 0; }
long double FindNoncentrality(long double, long double, long double) { return 0; }
void CaseScoreTest(long double, long double, long double, long double, long double&, long double&, long double&, long double&) {}
void CaseScoreLimits(bool, long double, long double, long double, long double, long double, long double&, long double&) {}
void CaseScoreFullTest(bool, long double, long double, long double, long double, long double, tCase_score_result&) {}
void RevisedDifferenceTest(double, double, double, double, double, double, double, double, long double&, long double&, long double&) {}
long double DifferenceSD(long double, long double, long double) { return 0; }
void StandardizeScores(tVector, tVector, tVector, int, long double, long double, tVector&) {}
