#pragma once
// File names of new absorbance and interference scans: five digits, '.', "RA" or "IP" and
// the cell digit, e.g. 00001.RA1 and 00001.IP4.
#include <string>

#include "simulate/SimulateSettings.h"

namespace vesk {

std::string ScanFileName(int number, Optics optics, int cell);

}  // namespace vesk
