// The console of the fuzz targets: the scripted backend
// (console/scripted_backend.h) made lean, keeping no screen per wait and
// the output only when asked, so a run costs little; instead it checks at
// every wait that the cursor and the active window lie inside the 25x80
// screen. Running out of keys throws ScriptExhausted, endProgram throws
// ProgramEnded.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/scripted_backend.h"

// Starts a run: forgets the keys and the output of the last one, keeps the
// output from now on only when keepOutput, and installs console.
void startFuzzConsole(ScriptedBackend& console, bool keepOutput = false);
void addKeyBytes(ScriptedBackend& console, const uint8_t* bytes, std::size_t count);
// After the keys queued so far, this many more keys that answer every
// prompt of the main program and leave every screen, so that most runs end
// through the program's own exit.
void addWayOut(ScriptedBackend& console, std::size_t count);

// Checks that the cursor and the active window lie inside the screen.
void checkScreenGeometry();
