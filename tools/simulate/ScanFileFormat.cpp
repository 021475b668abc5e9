#include "simulate/ScanFileFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vesk {

namespace {
// Splits printf's "%.*E" text into mantissa and exponent; -0 is written as 0.
void Scientific(double value, int decimals, std::string& mantissa, int& exponent) {
    if (value == 0.0) value = 0.0;  // drops the sign of -0
    char text[64];
    std::snprintf(text, sizeof text, "%.*E", decimals, value);
    const std::string all = text;
    const std::size_t e = all.find('E');
    mantissa = all.substr(0, e);
    exponent = std::atoi(all.c_str() + e + 1);
}
}  // namespace

std::string FormatOmega2t(double value) {
    std::string mantissa;
    int exponent = 0;
    Scientific(value, 4, mantissa, exponent);
    char text[64];
    std::snprintf(text, sizeof text, "%sE%s%02d", mantissa.c_str(), exponent < 0 ? "-" : "",
                  std::abs(exponent));
    return text;
}

double ParseOmega2t(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

std::string FormatHeaderLine(const ScanHeaderLine& h) {
    char text[160];
    std::snprintf(text, sizeof text, "%c %d %04.1f %5d %07ld %s %d %d%s", h.letter, h.cell, h.temperature,
                  h.rpm, h.elapsed, h.omega2t.c_str(), h.wavelength, h.extra, h.trailingBlank ? " " : "");
    return text;
}

std::string FormatFourDigitExponent(double value) {
    std::string mantissa;
    int exponent = 0;
    Scientific(value, 5, mantissa, exponent);
    char text[64];
    std::snprintf(text, sizeof text, "%sE%c%04d", mantissa.c_str(), exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    return text;
}

std::string FormatAbsorbanceLine(double radius, double signal, double deviation) {
    char text[96];
    std::snprintf(text, sizeof text, "%9.4f%15s%16s", radius, FormatFourDigitExponent(signal).c_str(),
                  FormatFourDigitExponent(deviation).c_str());
    return text;
}

std::string FormatInterferenceLine(double radius, double signal) {
    if (signal == 0.0) signal = 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%9.4f%15.5E", radius, signal);
    return text;
}

std::string InterferenceTitle(double radialStep, const std::string& text) {
    char step[40];
    std::snprintf(step, sizeof step, "%.11f", radialStep);
    return std::string("cm/pixel:  ") + step + ", " + text;
}

}  // namespace vesk
