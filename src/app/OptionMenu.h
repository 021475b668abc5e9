#pragma once
// The option menu after a fit and its two confirmations.
namespace vesk {

class Console;

// Writes the menu and reads one key; returns it upper-cased (echoed, line end written).
char AskMenuOption(Console& console);
// "Really (F)inish": true for F; any other key is echoed as N.
bool ConfirmFinish(Console& console);
// "Really new (F)ile loading": true for F.
bool ConfirmRestart(Console& console);

}  // namespace vesk
