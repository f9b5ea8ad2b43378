#!/usr/bin/python3
"""Reference values of tests/numerics/classical_tests.cpp: the Student t
distribution function, the normal distribution function, the limits of the
percentage below and of the effect size Z-CC (the non-central t inverted in
its non-centrality), and the revised standardized difference test."""
import math

from scipy import optimize, stats

print("StudentTCdfClosedSeries (scipy.stats.t.cdf), as {df, t, expected}:")
for df, t in ((10, 1.5), (4, -0.7), (5, 2.015), (19, -1.9518001458970664)):
    print(f"  {{{df}, {t!r}, {stats.t.cdf(t, df)!r}}}")

print("NormalCdfBySimpsonIntegration (scipy.stats.norm.cdf):")
print(f"  NormalCdf(1.96) = {stats.norm.cdf(1.96)!r}")


def noncentrality(df, t, p):
    """The delta whose p-quantile of the non-central t with df degrees of
    freedom is t, that is nct.cdf(t, df, delta) = p."""
    return optimize.brentq(lambda delta: stats.nct.cdf(t, df, delta) - p, -50, 50, xtol=1e-14)


print("CaseScoreLimitsInvertTheNonCentralT (scipy.stats.nct and brentq), level 95 two-sided,")
print("as {x, m, s, n, percent lower, percent upper, Z-CC lower, Z-CC upper}:")
for x, m, s, n in ((70, 100, 15, 20), (130, 100, 15, 10)):
    d = math.sqrt(n) * ((x - m) / s)
    zlower = noncentrality(n - 1, d, 0.975) / math.sqrt(n)
    zupper = noncentrality(n - 1, d, 0.025) / math.sqrt(n)
    print(f"  {{{x}, {m}, {s}, {n}, {100 * stats.norm.cdf(zlower)!r}, {100 * stats.norm.cdf(zupper)!r},"
          f" {zlower!r}, {zupper!r}}}")

print("RevisedDifferenceTest (closed form, scipy.stats.t.sf), xX 70, xY 95, means 100, SDs 15, n 20, r 0.6:")
xX, xY, mX, sX, mY, sY, n, r = 70, 95, 100, 15, 100, 15, 20, 0.6
y = (xX - mX) / sX - (xY - mY) / sY
A = (1 - r * r) * (1 + r)
B = (4 * (n - 1) ** 2 + 4 * (1 + r) * (n - 1) + (1 + r) * (5 + r)) * (1 - r)
C = (n - 1) ** 2 * n / (n + 1) * (-2 * y * y)
psi = math.sqrt((math.sqrt(B * B - 4 * A * C) - B) / (2 * A))
print(f"  psi = {psi!r}")
print(f"  two-tailed p = {2 * stats.t.sf(psi, n - 1)!r}")
print(f"  one-tailed p = {stats.t.sf(psi, n - 1)!r}")
