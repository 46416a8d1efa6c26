/*
 * Takes one input through write, load, save and load again, with the caller's layout supplying the
 * file name, sizes and loader. The scratch directory is entered before the file is written because
 * a relative name is resolved there. The store is reset before each load, so the second count does
 * not lean on the first list.
 */
#include "fuzz/record_file_round_trip.h"

#include <cstring>
#include <string>

#include "console/screen.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_console.h"
#include "fuzz/scratch_directory.h"
#include "store/lists.h"
#include "store/record_files.h"

namespace {

// What a save of the loaded list writes: the whole records of the input
// with zero link bytes.
std::string savedForm(const RecordFileLayout& layout, const uint8_t* data, std::size_t records) {
  std::string bytes(reinterpret_cast<const char*>(data), records * layout.recordSize);
  for (std::size_t r = 0; r < records; ++r)
    std::memset(&bytes[r * layout.recordSize + layout.linkOffset], 0, 8);
  return bytes;
}

void loadAndCheck(const RecordFileLayout& layout, std::size_t records) {
  resetRecordStore();
  FUZZ_CHECK(layout.load(), "a regular file did not load");
  // records is both the bound on the walk and the expected count, so an overlong list is caught as
  // well as a short one.
  FUZZ_CHECK(layout.checkList(records) == records,
             "the loader did not take exactly the whole records");
}

}  // namespace

void checkRecordFileRoundTrip(const RecordFileLayout& layout, const uint8_t* data,
                              std::size_t size) {
  static ScriptedBackend console;
  enterScratchDirectory(layout.fileName);
  startFuzzConsole(console);
  resetScreen();
  writeScratchFile(layout.fileName, data, size);
  // Division drops a partial tail: 250 bytes with a recordSize of 100 give 2 records.
  const std::size_t records = size / layout.recordSize;
  loadAndCheck(layout, records);

  FUZZ_CHECK(saveRecords(), "saving the loaded records failed");
  std::string saved;
  FUZZ_CHECK(readScratchFile(layout.fileName, &saved), "the saved file cannot be read");
  if (records == 0) {
    // An empty list that never held a record leaves its file alone.
    FUZZ_CHECK(saved == std::string(reinterpret_cast<const char*>(data), size),
               "saving an empty list changed its file");
  } else {
    // savedForm ends at the last whole record, so a partial tail written back would fail here too.
    FUZZ_CHECK(saved == savedForm(layout, data, records),
               "the saved records differ from the loaded ones");
  }
  loadAndCheck(layout, records);
}
