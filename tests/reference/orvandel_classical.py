#!/usr/bin/python3
"""Reference values of ClassicalValuesAgreeWithAnIndependentComputation in
tests/orvandel/orvandel_worksheet_tests.cpp: Orvandel's classical tests for
the case with control means 100 and 90, SDs 15 and 12, correlation 0.6,
25 controls and case scores 60 and 88, computed with mpmath at 30 digits.
The Student t distribution function goes through the regularized
incomplete beta function, the non-central t distribution function is a
quadrature over the chi-square density, and its non-centrality is solved
with findroot; the revised difference test is its closed form."""
import mpmath as mp

mp.mp.dps = 30

n = mp.mpf(25)
df = n - 1
r = mp.mpf("0.6")
tasks = {"X": (mp.mpf(60), mp.mpf(100), mp.mpf(15)), "Y": (mp.mpf(88), mp.mpf(90), mp.mpf(12))}


def t_cdf(v, t):
    tail = mp.betainc(v / 2, mp.mpf(1) / 2, 0, v / (v + t * t), regularized=True) / 2
    return 1 - tail if t >= 0 else tail


def chi_square_density(v, u):
    return mp.exp((v / 2 - 1) * mp.log(u) - u / 2 - (v / 2) * mp.log(2) - mp.loggamma(v / 2))


def nct_cdf(v, delta, t):
    return mp.quad(lambda u: mp.ncdf(t * mp.sqrt(u / v) - delta) * chi_square_density(v, u), [0, v, 4 * v, mp.inf])


def noncentrality(v, t, p):
    return mp.findroot(lambda delta: nct_cdf(v, delta, t) - p, t)


def show(name, value):
    print(f"  o.{name} = {mp.nstr(value, 12)}")


for task, (x, m, s) in tasks.items():
    print(f"Task {task}:")
    t = (x - m) / (s * mp.sqrt((n + 1) / n))
    one = 1 - t_cdf(df, abs(t))
    show("T" + task, t)
    show("POne" + task, one)
    if task == "X":  # the test holds the percentage below for Task X only
        show("PercentBelow" + task, 100 * one if t < 0 else 100 * (1 - one))
    d = mp.sqrt(n) * ((x - m) / s)
    zlower = noncentrality(df, d, mp.mpf("0.975")) / mp.sqrt(n)
    zupper = noncentrality(df, d, mp.mpf("0.025")) / mp.sqrt(n)
    show("PercentLower" + task, 100 * mp.ncdf(zlower))
    show("PercentUpper" + task, 100 * mp.ncdf(zupper))
    show(f"Full{task}.ZCCLower", zlower)
    show(f"Full{task}.ZCCUpper", zupper)

print("Revised difference test:")
(xX, mX, sX), (xY, mY, sY) = tasks["X"], tasks["Y"]
y = (xX - mX) / sX - (xY - mY) / sY
A = (1 - r * r) * (1 + r)
B = (4 * df**2 + 4 * (1 + r) * df + (1 + r) * (5 + r)) * (1 - r)
C = df**2 * n / (n + 1) * (-2 * y * y)
psi = mp.sqrt((mp.sqrt(B * B - 4 * A * C) - B) / (2 * A))
show("KqrvT", psi)
show("KqrvPTwo", 2 * (1 - t_cdf(df, psi)))
show("KqrvPOne", 1 - t_cdf(df, psi))
