// compareNoCase: the text order of the store. It orders the employee list
// by department and name, finds department records and splits the reports
// into departments.
//
// Compares two texts with only the letters A to Z folded to lower case;
// other bytes compare as unsigned values. -1, 0 or +1. Each text ends at its
// first zero or after size bytes.
#pragma once

#include <cstddef>

int compareNoCase(const char* a, const char* b, std::size_t size);

template <std::size_t N>
int compareNoCase(const char (&a)[N], const char (&b)[N]) {
  return compareNoCase(a, b, N);
}
