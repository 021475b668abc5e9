#include "hpgl/PlotSymbols.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace vesk {

namespace {

std::string Pair(int x, int y) { return PlotFile::Int(x) + "," + PlotFile::Int(y); }

// A closed or open outline through `points`: "PA" first ";PD" next ... ";PU;".
template <std::size_t N>
void WriteOutline(PlotFile& file, const int (&points)[N][2]) {
    std::string line = "PA" + Pair(points[0][0], points[0][1]);
    for (std::size_t i = 1; i < N; ++i) line += ";PD" + Pair(points[i][0], points[i][1]);
    file.WriteLn(line + ";PU;");
}

}  // namespace

PointSymbol SymbolOfTrace(int rank) {
    const int shape = ((rank - 1) % 6 + 6) % 6 + 1;
    return static_cast<PointSymbol>(shape);
}

void WriteCommonPoint(PlotFile& file, int x, int y, int pointRadius, bool filled) {
    const std::string at = "PA" + Pair(x, y);
    file.WriteLn(at + ";CI" + PlotFile::Int(pointRadius) + ";");
    if (filled) file.WriteLn(at + ";WG" + PlotFile::Int(pointRadius) + ",0,360;");
}

int StarInnerOffset(int pointRadius) {
    const double r12 = std::nearbyint(1.2 * pointRadius);
    return static_cast<int>(std::nearbyint(r12 * 0.16));
}

void WriteSymbol(PlotFile& file, PointSymbol symbol, int x, int y, int pointRadius) {
    const int r = pointRadius;
    const int i = 2 * pointRadius;
    switch (symbol) {
        case PointSymbol::Circle:
            file.WriteLn("PA" + Pair(x, y) + ";CI" + PlotFile::Int(i) + ";");
            break;
        case PointSymbol::Square:
            file.WriteLn("PA" + Pair(x - i, y - i) + ";ER" + Pair(2 * i, 2 * i) + ";");
            break;
        case PointSymbol::Cross: {
            const int rising[2][2] = {{x - r, y - r}, {x + r, y + r}};
            const int falling[2][2] = {{x - r, y + r}, {x + r, y - r}};
            WriteOutline(file, rising);
            WriteOutline(file, falling);
            break;
        }
        case PointSymbol::Star: {
            const int o = StarInnerOffset(pointRadius);
            const int star[9][2] = {{x, y + i},     {x + o, y + o}, {x + i, y},
                                    {x + o, y - o}, {x, y - i},     {x - o, y - o},
                                    {x - i, y},     {x - o, y + o}, {x, y + i}};
            WriteOutline(file, star);
            break;
        }
        case PointSymbol::Triangle: {
            const int triangle[4][2] = {{x - i, y - i}, {x + i, y - i}, {x, y + i}, {x - i, y - i}};
            WriteOutline(file, triangle);
            break;
        }
        case PointSymbol::FilledCircle:
            file.WriteLn("PA" + Pair(x, y) + ";WG" + PlotFile::Int(r) + ",0,360;");
            break;
    }
}

bool PointThinning::Take(int x, int y) {
    if (any_ && std::abs(x - lastX_) < distance_ && std::abs(y - lastY_) < distance_) return false;
    any_ = true;
    lastX_ = x;
    lastY_ = y;
    return true;
}

}  // namespace vesk
