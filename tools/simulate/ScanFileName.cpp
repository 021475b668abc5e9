#include "simulate/ScanFileName.h"

#include <cstdio>

namespace vesk {

std::string ScanFileName(int number, Optics optics, int cell) {
    char text[32];
    std::snprintf(text, sizeof text, "%05d.%s%d", number, optics == Optics::Absorbance ? "RA" : "IP", cell);
    return text;
}

}  // namespace vesk
