#include "hpgl/PlotNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vesk {

namespace {

// The digits of |value| with a point before the last `decimals` of them, padded with
// zeros so that at least one digit stands before the point.
std::string PointedDigits(long long value, int decimals) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (decimals > 0) {
        const std::size_t needed = static_cast<std::size_t>(decimals) + 1;
        if (digits.size() < needed) digits.insert(0, needed - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
    }
    return value < 0 ? "-" + digits : digits;
}

void DrawCharacter(PlotFile& file, int x, int y, char c) {
    std::string line = "PA" + PlotFile::Int(x) + "," + PlotFile::Int(y) + ";LB";
    line += c;
    line += PlotFile::kLabelEnd;
    file.WriteLn(line);
}

int TextAdvance(const std::string& text, const PlotGeometry& g, bool ordinate) {
    int total = 0;
    for (char c : text) total += NumberAdvance(c, g, ordinate);
    return total;
}

// Characters from x to the right; returns the x after the last one.
int DrawNumber(PlotFile& file, int x, int y, const std::string& text, const PlotGeometry& g, bool ordinate) {
    for (char c : text) {
        DrawCharacter(file, x, y, c);
        x += NumberAdvance(c, g, ordinate);
    }
    return x;
}

}  // namespace

std::string CharacterSizeLine(double widthCm, double heightCm) {
    return "SI" + PlotFile::Real(widthCm, 5, 3) + "," + PlotFile::Real(heightCm, 5, 3) + ";";
}

std::string AbscissaNumberText(long long index, int exponent) {
    if (index == 0) return "0";
    if (exponent >= 0) {
        std::string text = std::to_string(index);
        if (exponent > 0) text.append(static_cast<std::size_t>(exponent), '0');
        return text;
    }
    return PointedDigits(index, -exponent);
}

std::string OrdinateNumberText(long long index, const OrdinateScale& scale) {
    const double scaled =
        static_cast<double>(index) * scale.step * scale.factor * std::pow(10.0, scale.decimals);
    return PointedDigits(std::llround(scaled), scale.decimals);
}

int NumberAdvance(char c, const PlotGeometry& g, bool ordinate) {
    if (c == '.') return ordinate ? g.dotStep / 2 : g.dotStep;
    return g.digitStep;
}

void DrawAbscissaNumbers(PlotFile& file, const PlotGeometry& g, const std::vector<AbscissaTick>& ticks,
                         const AbscissaTickSpacing& spacing) {
    for (const AbscissaTick& t : ticks) {
        if (!t.labelled) continue;
        const std::string text = AbscissaNumberText(t.index, spacing.exponent);
        DrawNumber(file, t.x - TextAdvance(text, g, false) / 2, g.radiusLabelY, text, g, false);
    }
}

int DrawOrdinateNumbers(PlotFile& file, const PlotGeometry& g, const std::vector<OrdinateTick>& ticks,
                        const OrdinateScale& scale) {
    const int right = g.frameLeft - g.tickLength;
    int leftmost = right;
    for (const OrdinateTick& t : ticks) {
        const std::string text = OrdinateNumberText(t.index, scale);
        const int x = right - TextAdvance(text, g, true);
        leftmost = std::min(leftmost, x);
        DrawNumber(file, x, t.y - g.labelHeight, text, g, true);
    }
    return leftmost;
}

void DrawSecondOrdinateNumbers(PlotFile& file, const PlotGeometry& g, const std::vector<OrdinateTick>& ticks,
                               const OrdinateScale& scale) {
    for (const OrdinateTick& t : ticks)
        DrawNumber(file, g.frameRight + 2 * g.tickLength, t.y - g.labelHeight,
                   OrdinateNumberText(t.index, scale), g, true);
}

}  // namespace vesk
