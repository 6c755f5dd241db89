// The signals that ask the program to end: SIGTERM (kill, a shutting-down session), SIGINT
// (Ctrl+C on the terminal that started it) and SIGHUP (that terminal closed). Each one ends
// the program through its normal shutdown, as closing the window does: the settings are
// saved and the archive is cut back.
#pragma once

namespace karvonel {

// Installs the handlers; from then on the signals only set a flag that the hosts look at.
// SIGPIPE is ignored: output into a pipe that has gone fails, and the program ends normally.
void CatchTerminationSignals();
// Whether one of the signals came since the handlers were installed.
bool TerminationRequested();

}  // namespace karvonel
