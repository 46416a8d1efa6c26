// The command line of the three programs: --help (or -h) prints a short
// usage and --version the program's name and the project's version, each on
// standard output, and the program ends with status 0; any other argument prints
// `<program>: unknown argument "<arg>"; see <program> --help` on standard
// error and ends it with status 2. No argument returns at once. Called first
// in main: nothing here touches a file or the terminal's modes.
#pragma once

// usage: the text of --help, every line ending in a line feed.
void handleCommandLine(int argc, char** argv, const char* program, const char* usage);
