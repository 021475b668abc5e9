#pragma once
// The texts that show the parameters of a model to the user: the name of each parameter
// (27 characters, shown when a fixed value is asked) and the numbered overview of all
// parameters written before the user picks the ones to hold fixed.
#include <string>

#include "models/ModelKind.h"

namespace vesk {

class Console;

// The 27-character name of parameter `index` (1-based) of the model's family; an empty
// string for an index the family does not have.
const char* ParameterName(ModelKind kind, int index);

// The numbered overview for the model with `components` components: its rows, each
// ended by '\n' (a row may be empty).
std::string ParameterSequenceText(ModelKind kind, int components);

// "sequence of the parameters", then the overview in light green, then white and a line end.
void WriteParameterSequence(Console& console, ModelKind kind, int components);

}  // namespace vesk
