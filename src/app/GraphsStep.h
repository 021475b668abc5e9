#pragma once
// The graphs after the results (and for the menu's graph options): the window prepared,
// the chosen display drawn, the interactive view, then the screen cleared for the menu.
namespace vesk {

struct Session;

void RunGraphsStep(Session& session);

}  // namespace vesk
