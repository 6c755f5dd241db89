#include "host/signals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace karvonel {
namespace {

volatile std::sig_atomic_t g_termination_requested = 0;

extern "C" void OnTerminationSignal(int) { g_termination_requested = 1; }

}  // namespace

void CatchTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // A read or a wait that the signal breaks goes on; the flag is looked at the next poll.
    action.sa_flags = SA_RESTART;
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal_number, &action, nullptr);
    }
    // When the terminal goes, a pipe that carried the program's output to it may go too: the
    // exit text written into it then fails quietly instead of killing the program before it
    // has saved the settings.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
}

bool TerminationRequested() { return g_termination_requested != 0; }

}  // namespace karvonel
