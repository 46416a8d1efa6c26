// The journal that makes a save of both record files one change. A save
// that writes both files puts both temporaries ("employee.dat.tmp",
// "depart.dat.tmp") whole on disk, then the journal "records.journal"
// beside them (written atomically, mode 0600, synced), then renames both
// temporaries and removes the journal. While the journal stands it names
// the pair that is the store's content.
//
// Layout, 72 bytes, little-endian (store/coding.h):
//   0  "PRJ1"
//   4  the employee entry, 32 bytes:
//        0  the temporary's name, 20 bytes, zero-padded
//       20  its size in bytes, uint32 low word then uint32 high word
//       28  CRC-32 (base/crc32.h) of its bytes, uint32
//  36  the department entry, the same
//  68  CRC-32 of bytes 0 to 67
// A journal is whole when it has exactly this size, the magic, the two
// expected names and a matching checksum.
//
// A file of a whole journal is found by its size and checksum: under its
// temporary's name while not yet renamed, under its own name once renamed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/read_open.h"

inline constexpr const char* kSaveJournal = "records.journal";
constexpr std::size_t kJournalSize = 72;

struct JournalEntry {
  uint64_t size = 0;
  uint32_t checksum = 0;
};

struct SaveJournal {
  JournalEntry employees;
  JournalEntry departments;
};

void encodeJournal(const SaveJournal& journal, uint8_t* bytes);
// False unless the bytes are a whole journal.
bool decodeJournal(const uint8_t* bytes, std::size_t count, SaveJournal* journal);

// A path in the store directory ("" or "." for the current directory).
std::string storeFilePath(const std::string& directory, const char* name);

// True when bytes are what the entry names.
bool matchesEntry(const std::vector<uint8_t>& bytes, const JournalEntry& entry);

// Where one file of a whole journal is found now. kUnreadable: a read
// failed for another reason than the file not being there (an I/O error,
// no descriptor left), so where it is cannot be told.
enum class JournalFilePlace { kTemporary, kRenamed, kNowhere, kUnreadable };
inline bool foundAt(JournalFilePlace place) {
  return place == JournalFilePlace::kTemporary || place == JournalFilePlace::kRenamed;
}

// The journal of the store in directory: false when there is none or it
// is not whole. When it is whole, where each of its files is now, with the
// bytes found there (left empty unless found). With LinkRule::kRefuse a
// symbolic link in the place of the journal or of a file it names counts
// as nothing there; a temporary that is a link never counts, whatever the
// rule (a save only ever makes them as new files).
struct JournalPair {
  JournalFilePlace employeesAt = JournalFilePlace::kNowhere;
  JournalFilePlace departmentsAt = JournalFilePlace::kNowhere;
  std::vector<uint8_t> employees;
  std::vector<uint8_t> departments;
  int readError = 0;  // the errno of the read that made a file kUnreadable
};
bool findJournalPair(const std::string& directory, JournalPair& pair,
                     LinkRule links = LinkRule::kFollow);

// What a save or a recovery could not do: the file and the errno.
struct SaveFailure {
  std::string file;
  int error = 0;
};

// Run at start in the store's directory, before the records are read. A
// whole journal whose files are all found gets its remaining renames done
// and is removed; any other journal is removed with both temporaries.
// False, with *failure set, when a rename fails or a file of the journal
// cannot be read: the journal and the temporaries then stay, and the record
// files are not to be read as they are.
bool finishInterruptedSave(SaveFailure* failure);
