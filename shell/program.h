// The main program from start to end: start time, banner, login, start
// screen, the main menu loop and the save on the way out. It ends the
// program through endProgram and does not return.
//
// Leaving through Esc saves the records; when the save fails the failure
// line is shown, a key awaited and the main menu shown again, so nothing is
// lost.
#pragma once

[[noreturn]] void runPayrota();
