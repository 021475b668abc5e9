#pragma once
// The text of the instrument's scan files, as the real files write it: a title line, the
// header line, then one line per radial point, every line ended by CR LF.
//
//   title                            e.g. "cm/pixel:  0.00071350165, Sample" (interference)
//   R 1 20.0 50000 0000690 1.8917E10 280 1           absorbance header (trailing blank)
//   P 4 19.9 50000 0000190 1.9906E09 675 50          interference header
//      5.8530  9.10000E-0002   3.30000E-0003         absorbance: radius, signal, std. dev.
//      5.8999    0.00000E+00                         interference: radius, fringes
#include <string>

namespace vesk {

struct ScanHeaderLine {
    char letter = 'R';  // 'R' absorbance, 'P' interference
    int cell = 1;
    double temperature = 20.0;  // written with one decimal, at least 4 characters ("04.0")
    int rpm = 50000;            // written 5 wide
    long elapsed = 0;           // s, 7 digits with leading zeros
    std::string omega2t;        // as made by FormatOmega2t
    int wavelength = 280;
    int extra = 1;
    bool trailingBlank = true;  // absorbance files end the header with a blank
};

// "1.9906E09": 5 significant digits and a two-digit exponent without '+'.
std::string FormatOmega2t(double value);
// The number FormatOmega2t's text stands for (what a reader gets back).
double ParseOmega2t(const std::string& text);
std::string FormatHeaderLine(const ScanHeaderLine& header);

// "9.10000E-0002" / "-5.67200E-0001": 6 significant digits and a four-digit signed exponent.
std::string FormatFourDigitExponent(double value);
// "   5.8530  9.10000E-0002   3.30000E-0003" (9 + 15 + 16 characters).
std::string FormatAbsorbanceLine(double radius, double signal, double deviation);
// "   5.8999    0.00000E+00" (9 + 15 characters).
std::string FormatInterferenceLine(double radius, double signal);

// "cm/pixel:  0.00071350165, " + text: the radial step with 11 decimals, from which the
// reader takes the step of interference data.
std::string InterferenceTitle(double radialStep, const std::string& text);

inline constexpr const char* kLineEnd = "\r\n";

}  // namespace vesk
