// The main program from start to end: start time, banner, the lock on the
// store (shell/store_lock.h), login, start screen, the main menu loop and
// the save on the way out. It ends the program through endProgram and does
// not return. A store that another run holds is refused after the banner
// line, with exit status 1 and no file read or written.
//
// Leaving through Esc saves the records; when the save fails the failure
// line is shown, a key awaited and the main menu shown again, so nothing is
// lost.
#pragma once

[[noreturn]] void runPayrota();
