// The round trip of a record file through its loader and saveRecords: the
// loader takes every whole record and nothing else, and saving the loaded
// list writes back the same bytes, except the link bytes, which a save
// writes as zeros.
#pragma once

#include <cstddef>
#include <cstdint>

struct RecordFileLayout {
  const char* fileName;
  std::size_t recordSize;
  std::size_t linkOffset;  // where the record's 8 link bytes start
  bool (*load)();
  // Checks the loaded list and returns its number of records.
  std::size_t (*checkList)(std::size_t limit);
};

// Enters the scratch directory and installs a console for the records to be
// printed to, then writes the bytes as the file, loads, saves and loads
// again, checking each step; the store is left holding the list of the
// second load.
void checkRecordFileRoundTrip(const RecordFileLayout& layout, const uint8_t* data,
                              std::size_t size);
