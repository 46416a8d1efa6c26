// Where a command's text goes and how it reports trouble: standard output
// or the file named by --output (replaced whole), which may never be one of
// the store's data files; and the "payrota-tool: ..." lines on err.
#pragma once

#include <ostream>
#include <string>

#include "tool/commands.h"
#include "tool/output_files.h"

// Prints "payrota-tool: <message>" as one line on err and gives status.
int reportFailure(std::ostream& err, const std::string& message, int status);
// Prints "payrota-tool: warning: <message>" as one line on err.
void reportWarning(std::ostream& err, const std::string& message);

// True when path names employee.dat, depart.dat, a password file or the
// log of the store (by its directory and name, trailing slashes left out,
// or as the same file).
bool isStoreDataFile(const std::string& store, const std::string& path);

// False, with a usage error line on err, when output names one of the
// store's data files; true when it is empty (standard output) or another.
bool outputAllowed(const std::string& store, const std::string& output, std::ostream& err);

// Writes text to streams.out when output is empty, else replaces the file.
// The exit status: done, or failed with a line on streams.err.
int deliverOutput(const std::string& output, const std::string& text, ToolStreams streams);
// The same for a text made piece by piece while it is written
// (tool/output_files.h).
int deliverOutputWith(const std::string& output, const OutputProducer& produce,
                      ToolStreams streams);
