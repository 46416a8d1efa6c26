// The store the whole-program target starts every run from: four employees
// in three departments, their department totals, and both password files.
// Written once per process with the store's and the password files' own
// writers; each run puts the record files' bytes back.
#pragma once

inline constexpr const char* kFirstPassword = "pay";
inline constexpr const char* kSecondPassword = "stat";

// Writes the password files and the record files into the current
// directory and keeps the record files' bytes.
void writeSmallStore();
// Puts the record files back as writeSmallStore wrote them.
void restoreSmallStore();
