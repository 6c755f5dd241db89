// Start-up's choice of the archive's directory, before anything is read through it or
// written: see archive/directory_choice.h for the order.
#pragma once

#include "viewer/session.h"

namespace karvonel {

// Reads the open archive once, chooses its directory and puts it into the session; says on
// the terminal which directory is in use when it is not the compiled one. When no directory
// can be used the program ends with fatal error 1, before any window opens. Also decides
// whether an untouched copy is due before the first write (not for the demo almanac).
// `export_mode`: the run is export mode, which does not validate the archive.
void TakeArchiveDirectory(Session& run, bool export_mode);

}  // namespace karvonel
