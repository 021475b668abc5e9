#pragma once
// The units in which the parameters are shown and typed: Svedberg coefficients in
// Svedberg (sigma times 1e13 / omega1^2), diffusion coefficients in 1e-7 cm^2/s (a molar
// mass typed into a diffusion slot is therefore held divided by 1e7), everything else
// as stored.
#include "models/ModelKind.h"

namespace vesk {

// Slot kinds over the components 1..components of the model.
bool IsSvedbergSlot(ModelKind kind, int components, int index);
bool IsDiffusionSlot(ModelKind kind, int components, int index);

// Shown value = internal value times this factor; a typed value is divided by it.
// omega2First must be positive for a Svedberg slot.
double DisplayFactor(ModelKind kind, int components, int index, double omega2First);

}  // namespace vesk
