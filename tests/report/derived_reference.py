#!/usr/bin/env python3
"""Reference values of the derived hydrodynamic quantities for test_DerivedQuantities
and test_PrintDerivedQuantities, computed with mpmath at 40 digits from the same inputs
and constants (R = 8.3166e7, k_B = 1.3804e-16, N_A = 6.0247e23, T_K = T + 273.15).
Run once; the printed values are copied into the tests."""
from mpmath import mp, mpf, pi, sqrt, cbrt, nstr

mp.dps = 40
R, KB, NA = mpf('8.3166e7'), mpf('1.3804e-16'), mpf('6.0247e23')

T = mpf(20)
TK = T + mpf('273.15')
omega2 = (pi * 50000 / 30) ** 2
eta, rho = mpf('1.002'), mpf('0.9982')
psv = mpf('0.73')
psvrho = psv * rho
s_int = mpf('4.3e-13') * omega2
D = mpf('6.1e-7')
sd_s = mpf('0.05e-13') * omega2
sd_D = mpf('1.2e-8')


def derived(coupling, k):
    buoy = 1 - psvrho
    M = s_int * R * TK / (D * buoy * omega2)
    if coupling == 'mass':
        sdM = mpf(0)
    elif coupling == 'friction':
        sdM = mpf('1.5') * sqrt(s_int) * sd_s * R * TK / (k * buoy * omega2)
    else:
        sdM = R * TK / (D * buoy * omega2) * sqrt((s_int * sd_D / D) ** 2 + sd_s ** 2)
    Rs = KB * TK / (6 * pi * (eta / 100) * D)
    us = 16 * pi / 3 * Rs ** 3 * NA * mpf('1e-3') / M
    R0 = cbrt(3 * psv * M / (4 * pi * NA))
    u0 = 16 * pi / 3 * R0 ** 3 * NA * mpf('1e-3') / M
    ff0 = cbrt(M ** 2 / (psv * 162 * pi ** 2 * NA ** 2)) * buoy * (100 / eta) * omega2 / s_int
    return dict(M=M, sdM=sdM, Rs_m=Rs * mpf('0.01'), us=us, R0=R0, u0=u0,
                shell_m=(Rs - R0) * mpf('0.01'), hydration=(us - u0) * 250, ff0=ff0)


print('omega1^2 =', nstr(omega2, 30), ' s_int =', nstr(s_int, 30), ' sd_s =', nstr(sd_s, 30))
for name, k in (('free', None), ('mass', D / s_int), ('friction', D * sqrt(s_int))):
    print(name, 'k =', nstr(k, 30) if k is not None else '-')
    for key, value in derived(name, k).items():
        print('   ', key, nstr(value, 25))
