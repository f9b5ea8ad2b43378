#!/usr/bin/env python3
"""Reference values of the non-central t at large degrees of freedom.

Prints the C++ literals of the large-sample tables in
tests/numerics/t_distributions_tests.cpp and tests/numerics/classical_tests.cpp.
The distribution function is scipy.stats.nct.cdf. scipy's nct.pdf gives nan
at these degrees of freedom, so the density is the mixture over the chi
variate, f(x) = E[S phi(x S - delta)] with S = sqrt(chi2_v / v), integrated
with mpmath at 30 digits. The interval limits solve nct.cdf(t; v, delta) = p
for delta with brentq (p = 0.975 and 0.025), t = sqrt(N) z, v = N - 1.
"""
import mpmath as mp
from scipy import optimize, stats

mp.mp.dps = 30


def nct_pdf(x, v, d):
    x, v, d = mp.mpf(x), mp.mpf(v), mp.mpf(d)
    # density of S = sqrt(chi2_v / v)
    logc = (v / 2) * mp.log(v / 2) - mp.loggamma(v / 2) + mp.log(2)
    f = lambda s: s * mp.npdf(x * s - d) * mp.exp(logc + (v - 1) * mp.log(s) - v * s * s / 2)
    w = 1 / mp.sqrt(2 * v)
    return mp.quad(f, [1 - 40 * w, 1 - 10 * w, 1 - 3 * w, 1, 1 + 3 * w, 1 + 10 * w, 1 + 40 * w])


def fmt(x):
    return repr(float(x)) + "L"


SIZES = (10000, 100000, 1000000)

print("// {v, delta, x, cdf, pdf}")
for n in SIZES:
    v, d = n - 1, -3 * n ** 0.5
    for x in (d, d + 2):
        cdf = stats.nct.cdf(x, v, d)
        print("{%s, %s, %s, %s, %s}," % (fmt(v), fmt(d), fmt(x), fmt(cdf), fmt(nct_pdf(x, v, d))))

print("// {x, m, s, n, percent lower, percent upper, Z-CC lower, Z-CC upper}")
for n in SIZES:
    for z in (-3, 1):
        x, m, s = 100 + 15 * z, 100, 15
        t, v = n ** 0.5 * z, n - 1
        deltas = [optimize.brentq(lambda d: stats.nct.cdf(t, v, d) - p, t - 10, t + 10, xtol=1e-12)
                  for p in (0.975, 0.025)]
        zcc = [d / n ** 0.5 for d in deltas]
        pct = [100 * stats.norm.cdf(c) for c in zcc]
        print("{%d, %d, %d, %d, %s, %s, %s, %s}," % (x, m, s, n, fmt(pct[0]), fmt(pct[1]),
                                                     fmt(zcc[0]), fmt(zcc[1])))

print("// Orvandel, case three SDs below the mean on X: the effect-size and percentage lines")
for n in SIZES:
    t, v = n ** 0.5 * -3, n - 1
    deltas = [optimize.brentq(lambda d: stats.nct.cdf(t, v, d) - p, t - 10, t + 10, xtol=1e-12)
              for p in (0.975, 0.025)]
    zcc = [d / n ** 0.5 for d in deltas]
    below = 100 * stats.t.sf(3 / ((n + 1) / n) ** 0.5, v)
    print(('" Effect size (Z-CC) for difference between case and controls (plus 95%% CI) = '
           '%2.3f  (%2.3f  to %2.3f )",') % (-3, zcc[0], zcc[1]))
    print('" case on Task X = %1.4f%% (95%% CI = %1.4f%% to %1.4f%%)"' %
          (below, 100 * stats.norm.cdf(zcc[0]), 100 * stats.norm.cdf(zcc[1])))
