#pragma once
// The ways a run ends other than by its own quit: a terminate, interrupt or hang-up signal, and the
// display going away. Each ends the run cleanly: the frame (and any save in it) finishes, then what
// the player set is written before the process goes.
namespace ExitPaths {
// Signals only set a flag that the frame loop reads between frames; a second one ends the process at once.
void InstallSignalHandlers();
void RestoreSignalHandlers();
// The signal that asked the run to end, or 0.
int SignalReceived();
// For the display watch: keeps the player's preferences before the process ends.
void OnDisplayLost();
}  // namespace ExitPaths
