// The infraction log "!!": one line per refused access attempt,
// "Security Infraction %d at %s on %s.\n" with the attempt code, the local
// time HH:MM:SS and the local date MM/DD/YY. Lines are only appended; the
// file is made owner-only (mode 0600) after every write. A log that cannot
// be opened loses the line silently, and so does anything in its place that
// is no regular file (a directory, a FIFO, a device). The log is never
// written through a symbolic link: a link named "!!" is replaced by a new
// log, and its target is never touched.
#pragma once

inline constexpr const char* kInfractionLog = "!!";

// Attempt codes.
constexpr int kInfractionNoFirstPassword = 1;
constexpr int kInfractionWrongFirstPassword = 2;
constexpr int kInfractionLockedRecords = 3;
constexpr int kInfractionWrongSecondPassword = 4;
constexpr int kInfractionWrongOldPassword = 5;
constexpr int kInfractionNoSecondPassword = 6;

void logInfraction(int attemptCode);

// Makes a file owner-only, the platform's hidden attribute; failures are
// ignored.
void markHidden(const char* fileName);
