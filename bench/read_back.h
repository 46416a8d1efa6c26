// What a benchmark reads back from what it ran: a process's peak resident
// memory and the bytes of a file it wrote. Either stops the run when it
// cannot be read.
#pragma once

#include <sys/types.h>

#include <string>

// VmHWM of the live (or stopped) process, in bytes.
double peakResidentBytes(pid_t pid);

// The whole file; "" when it cannot be opened.
std::string fileText(const char* name);
