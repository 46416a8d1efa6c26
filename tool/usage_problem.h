// What is wrong with a command line that CLI11 refused, as one phrase that
// names it: the first word no command takes (an unknown option, command or
// export kind, or an argument too many), a missing command or export kind,
// or else CLI11's own message made plain (an option without its value, a
// required option missing). Called once parsing has stopped, when each
// command has set aside the words it did not take.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

std::string usageProblem(const CLI::App& app, const CLI::ParseError& error);
