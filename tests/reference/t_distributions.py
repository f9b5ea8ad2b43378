#!/usr/bin/python3
"""Reference values of tests/numerics/t_distributions_tests.cpp: the
Student t and the non-central t distributions."""
from scipy import stats

print("StudentTValues (scipy.stats.t cdf and pdf), as {v, x, cdf, pdf}:")
for v, x in ((7.5, -1.3), (0.5, 2.0), (30, 2.5), (5, 0)):
    print(f"  {{{v}, {x}, {stats.t.cdf(x, v)!r}, {stats.t.pdf(x, v)!r}}}")

print("NonCentralValues (scipy.stats.nct cdf and pdf), as {v, delta, x, cdf, pdf}:")
for v, delta, x in ((5, 1, 1), (5, 1, -1), (5, -1, 1), (5, 2, 0), (19, 10, 12), (9, -3, -2.5), (30, 4, 5)):
    print(f"  {{{v}, {delta}, {x}, {stats.nct.cdf(x, v, delta)!r}, {stats.nct.pdf(x, v, delta)!r}}}")

print("NonCentralMomentsQuantileAndReparameterisation (scipy.stats.nct):")
print(f"  nct(19, 10).Mean() = {stats.nct.mean(19, 10)!r}")
print(f"  nct(19, 10).Variance() = {stats.nct.var(19, 10)!r}")
print(f"  nct(9, -3).Quantile(0.25) = {stats.nct.ppf(0.25, 9, -3)!r}")
