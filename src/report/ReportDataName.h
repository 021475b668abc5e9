#pragma once
// The data name the report shows for a series: its first scan file without extension.
#include <string>
#include <string_view>

#include "report/ReportInput.h"

namespace vesk {

// The file name without its last four characters (the extension ".RA1", ".R07"), at
// most 80 characters; empty for a name of four characters or fewer.
std::string DataNameFromFileName(std::string_view fileName);

// The data name of the family P report: on new-format absorbance files (file kind 'N')
// the data name + "/" + the first file number zero-padded to the file-number width +
// ".R__"; otherwise the data name unchanged.
std::string FamilyPDataName(const ReportInput& input);

}  // namespace vesk
