// The main program from start to end: start time, banner, the lock on the
// store (shell/store_lock.h), login, start screen, the main menu loop and
// the save on the way out. It ends the program through endProgram and does
// not return. A store that another run holds is refused after the banner
// line, with exit status 1 and no file read or written; so is a store
// directory that cannot be opened for reading, with a line on standard
// error that names it and the error.
//
// Leaving through Esc saves the records; when the save fails the failure
// line is shown, a key awaited and the main menu shown again, so nothing is
// lost. Once the start screen has loaded the records, SIGHUP and SIGTERM
// end the run from the key wait they interrupt (console/ending_signal.h):
// the records are saved as at Esc and the exit status is 128 plus the
// signal's number. When that save fails the exit status is 1 and, once the
// terminal is given back, one line on standard error names the file and
// the error ("payrota: could not save employee.dat: No space left on
// device"). A signal during the save at Esc lets it finish and
// gives the same status.
#pragma once

[[noreturn]] void runPayrota();
