// Ending the program from deep inside a call chain, as the DOS exit service did.
#pragma once

namespace karvonel {

// Thrown to end the run with an exit code; the entry point catches it, so everything on the
// way is unwound and a test can run the program again in the same process.
struct ProgramExit {
    int code = 0;
};

}  // namespace karvonel
