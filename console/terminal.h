// The console backend of the real programs: the user's terminal.
//
// It starts as a teletype: printed bytes go straight to standard output
// (code page 437 as UTF-8 in a UTF-8 locale, else the ASCII stand-ins of
// text/cp437.h), keys are read one at a time unechoed (the terminal's
// modes are restored after each key), lines are read echoed and edited by
// the terminal. When standard input is not a terminal, keys and lines are
// read from it the same way, byte by byte. In a UTF-8 locale typed
// characters are decoded into code page 437 for keys and lines alike (one
// it lacks is no key); in other locales every byte is taken as it comes.
//
// beginFullScreen hands the terminal to ncurses: from then on every key
// wait first shows the in-memory screen at the terminal's top left, with
// the cursor where the console's cursor is and visible as it is. A terminal
// smaller than 80x25 shows a notice instead, until it is resized; keys
// typed while it shows are dropped. Output that is not a terminal, or a
// TERM without cursor addressing, stays a teletype.
//
// Ctrl-C while a key is awaited ends the program at once through SIGINT;
// the end of standard input while a key is awaited ends it with status 1.
// SIGHUP and SIGTERM end it at once too, until the program arms the save
// on them (console/ending_signal.h): then the handler only notes the
// signal and the key wait throws EndingSignal. Input that ends on a
// terminal after the arming waits half a second for the SIGHUP of a
// closed window before it ends the program with status 1.
// Ctrl-Z while a key or a line is awaited, or a SIGTSTP from outside,
// suspends the program with the terminal restored (the full screen left);
// when it is continued, the terminal is taken back, the whole screen
// painted again and the same wait goes on. A continue after a stop from
// outside (SIGSTOP) repaints the same way. A program started with SIGTSTP
// ignored has no job control over it and is not suspended.
// On every way out (endProgram, SIGINT, SIGTERM, SIGHUP, the end of input,
// a return from main) the terminal is left as it was found, cursor shown.
#pragma once

#include "console/terminal_escapes.h"

// Sets the locale's character set (and its messages) from the environment,
// remembers the terminal's modes, installs the signal handlers and makes the
// terminal the active backend. Called once, first thing in main.
void installTerminalBackend();
// The same with TERM's escapes already looked up (requireFullScreenTerminal),
// so that terminfo is not read again.
void installTerminalBackend(const TerminalEscapes& escapes);
