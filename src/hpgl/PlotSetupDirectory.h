#pragma once
// Where the plot file goes: the directory question and the path of the file.
#include <string>
#include <string_view>

#include "hpgl/PlotJob.h"

namespace vesk {

class ConsoleDialogue;

// The directory of a typed answer in its Linux form: '\' taken as '/', a leading '~' the
// home directory, and a trailing '/' added when missing ("c" -> "c/", "plots\hgl" ->
// "plots/hgl/", "/tmp/" unchanged). A relative directory is relative to the working
// directory.
std::string PlotDirectoryFromAnswer(std::string_view answer);

// "device with path way (without file name)       : ", asked until the answer can begin a
// path; its first character is written again at column 50 in yellow. Returns the
// directory as PlotDirectoryFromAnswer gives it.
std::string AskPlotDirectory(ConsoleDialogue& ask);

// directory + file name + ".HGL".
std::string PlotFilePath(const PlotJob& job);

}  // namespace vesk
