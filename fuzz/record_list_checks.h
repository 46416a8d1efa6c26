// Checks of a record list as the loaders leave it: links that agree in both
// directions, the cursor on the last record, and text fields that compare
// consistently with compareNoCase however their bytes end.
#pragma once

#include <cstddef>

#include "fuzz/fuzz_check.h"

// Walks the list under cursor from its first record to its last; compare(a, b)
// compares two records' text fields. Returns the number of records. limit
// bounds the walk, so links that loop are found rather than followed.
template <typename Record, typename Compare>
std::size_t checkRecordList(const Record* cursor, std::size_t limit, Compare compare) {
  if (!cursor) return 0;
  FUZZ_CHECK(!cursor->next, "the cursor is not on the last loaded record");
  const Record* first = cursor;
  std::size_t count = 1;
  while (first->prev) {
    FUZZ_CHECK(first->prev->next == first, "prev and next links disagree");
    first = first->prev;
    FUZZ_CHECK(++count <= limit, "the list holds more records than the file");
  }
  for (const Record* r = first; r; r = r->next) {
    FUZZ_CHECK(compare(*r, *r) == 0, "a record's text differs from itself");
    if (r->next)
      FUZZ_CHECK(compare(*r, *r->next) == -compare(*r->next, *r),
                 "compareNoCase is not antisymmetric");
  }
  return count;
}
