#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "report/PrintDerivedQuantities.h"

namespace vesk {
namespace {

// The component of test_DerivedQuantities (4.3 S, D = 6.1e-7 cm^2/s at 50000 rpm, 20 C,
// psv 0.73, rho 0.9982, eta 1.002 cP); its quantities to five digits:
//   M 6.3344E+04 (63343.51), sd M 1.4475E+03 free / 0 mass given / 1.1048E+03 friction given,
//   psv rho 7.2869E-01 (0.728686), R_s 3.5123E-09 m, u_s 6.9051E-03 L/g,
//   shell 8.7600E-10 m, hydration 9.9628E-01, f/f0 1.3323E+00.
// Fields are 11 characters separated by three blanks, so a positive number follows its
// neighbour after four blanks (three, then its sign blank).
class PrintDerivedQuantitiesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const Real omega = kPi * 50000 / 30;
        solution = {20, omega * omega, 1.002L, 0.9982L};
        component.psv = 0.73L;
        component.psvRho = 0.73L * 0.9982L;
        component.diffusion = 6.1e-7L;
        component.diffusionSd = 1.2e-8L;
        component.sedimentation = 4.3e-13L * solution.omega1Squared;
        component.sedimentationSd = 0.05e-13L * solution.omega1Squared;
    }

    std::string Print(std::string_view margin) {
        StringOutput out;
        PrintDerivedQuantities(out, margin, component, solution, [this](int c) { colours.push_back(c); });
        return out.text();
    }

    SolutionConditions solution;
    ComponentHydrodynamics component;
    std::vector<int> colours;
};

TEST_F(PrintDerivedQuantitiesTest, FreeDiffusionOnTheConsole) {
    EXPECT_EQ(Print(""),
              "Molecular mass/stdv/(psv*rho)   6.3344E+04    1.4475E+03    7.2869E-01\r\n"
              "Stokes radius(water)(m)/excluded volume(L/g)  3.5123E-09    6.9051E-03\r\n"
              "Water thicknis from stokes radius(m)//-Vol/g  8.7600E-10    9.9628E-01\r\n"
              "Friction ratio/viscosity/rho    1.3323E+00    1.0020E+00    9.9820E-01");
    // Yellow after the molar-mass line, white after the last line.
    EXPECT_EQ(colours, (std::vector<int>{14, 15}));
}

TEST_F(PrintDerivedQuantitiesTest, GivenMolarMassWhenPrinting) {
    component.coupling = DiffusionCoupling::MolarMassGiven;
    component.couplingConstant = component.diffusion / component.sedimentation;
    EXPECT_EQ(Print("     "),
              "     Molecular mass/stdv/(psv*rho)   6.3344E+04    0.0000E+00    7.2869E-01\r\n"
              "     Stokes radius(water)(m)/excluded volume(L/g)  3.5123E-09    6.9051E-03\r\n"
              "     Water thicknis from stokes radius(m)//-Vol/g  8.7600E-10    9.9628E-01\r\n"
              "     Friction ratio/viscosity/rho    1.3323E+00    1.0020E+00    9.9820E-01");
}

TEST_F(PrintDerivedQuantitiesTest, GivenFrictionRatioHasItsOwnLabel) {
    component.coupling = DiffusionCoupling::FrictionRatioGiven;
    component.couplingConstant = component.diffusion * std::sqrt(component.sedimentation);
    EXPECT_EQ(Print(""),
              "Molecular mass/stdv/(psv*rho)   6.3344E+04    1.1048E+03    7.2869E-01\r\n"
              "Stokes radius(water)(m)/excluded volume(L/g)  3.5123E-09    6.9051E-03\r\n"
              "Water thicknis from stokes radius(m)//-Vol/g  8.7600E-10    9.9628E-01\r\n"
              "const.frict.ratio/viscosity/rho 1.3323E+00    1.0020E+00    9.9820E-01");
}

// A diffusion coefficient of zero (a degenerate fit) divides by zero: M, R_s and f/f0
// are infinite, their differences and ratios not a number; the lines keep their layout
// (11-character fields, three blanks between them) and show that instead of digits.
TEST_F(PrintDerivedQuantitiesTest, ZeroDiffusionKeepsTheLayout) {
    component.diffusion = 0;
    component.diffusionSd = 0;
    EXPECT_EQ(Print(""),
              "Molecular mass/stdv/(psv*rho)         +Inf           Nan    7.2869E-01\r\n"
              "Stokes radius(water)(m)/excluded volume(L/g)        +Inf           Nan\r\n"
              "Water thicknis from stokes radius(m)//-Vol/g         Nan           Nan\r\n"
              "Friction ratio/viscosity/rho          +Inf    1.0020E+00    9.9820E-01");
}

TEST_F(PrintDerivedQuantitiesTest, WorksWithoutAColourHandler) {
    StringOutput out;
    PrintDerivedQuantities(out, "", component, solution);
    EXPECT_EQ(out.text().substr(0, 31), "Molecular mass/stdv/(psv*rho)  ");
    EXPECT_EQ(out.text().substr(out.text().size() - 2), "01");  // the last line is not ended
}

}  // namespace
}  // namespace vesk
