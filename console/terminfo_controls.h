// The screen drawer's control strings (console/screen_update.h) taken from
// the terminfo entry that is current (setupterm or newterm has run). Only
// what every terminal of a name carries out is taken: cursor motions,
// erasing (ech, el), the margins and the cursor switches, never rep.
#pragma once

#include "console/screen_update.h"

// Glyphs as UTF-8 when utf8, else as their ASCII stand-ins.
TerminalControls terminfoControls(bool utf8);

// The same for the entry of a terminal name, looked up on its own and let go
// again (no terminal may be set up at the time); false when terminfo has no
// entry for it or the entry cannot address the cursor.
bool terminfoControlsOf(const char* name, bool utf8, TerminalControls& controls);
