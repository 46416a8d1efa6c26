// Reading a store's files without changing anything: each file is opened
// read-only and without blocking, must be a regular file (base/read_open.h),
// and is read to its end through one descriptor (the main program replaces
// its files by atomic renames, so one open file is always one whole save).
// No lock is taken and no password is needed. With LinkRule::kRefuse (the
// tool's reading) a symbolic link is never followed: a link in a store
// file's place (the journal and the temporaries of a save included) is a
// file that cannot be read, skipped with "<path> is a symbolic link;
// skipped". The main program's loads pass LinkRule::kFollow: in its own
// directory a record file may be a link, which is read through (and which
// a save replaces).
//
// The two record files are read as a pair of one save
// (store/save_journal.h): while a whole journal stands, the files it names
// are read, found by size and checksum under their temporary's name or
// their own; otherwise both record files are read, and read again when
// either of them or the journal changed meanwhile. The reader finishes no
// journal and removes nothing: that is for the main program's start.
//
// Records are made with the store's own decoders; a trailing piece shorter
// than a record is left out. payrota-tool reads the files through here, and
// so do the main program's loads (store/record_files.h), streaming each
// file (streamRecordFile).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/read_open.h"
#include "store/records.h"

// A file of the store as read: its path as shown in messages (the name
// alone for the current directory) and, when it exists, its bytes.
struct StoreFile {
  std::string path;
  bool found = false;
  std::vector<uint8_t> bytes;
  // Of a file read as one of the pair: why it could not be read, empty
  // when it was read or is missing.
  std::string unreadable;
  // A symbolic link stands in the file's place; it was not followed.
  bool link = false;
};

// The path of a store file as messages show it.
std::string storePath(const std::string& directory, const char* name);

// Reads the named file of the store in directory. A missing file is a
// success with found false. False when the file exists but cannot be read
// (not a regular file, no permission, a read error); why then holds
// "cannot read <path>: <reason>", or for a refused link "<path> is a
// symbolic link; skipped". A file of more than limit bytes is one that
// cannot be read ("File too large", errno EFBIG after the call), and is
// never held whole.
bool readStoreFile(const std::string& directory, const char* name, StoreFile& file,
                   std::string& why, LinkRule links = LinkRule::kRefuse,
                   std::size_t limit = SIZE_MAX);

// True when the file could be read (found or missing); else why holds the
// reason.
bool readable(const StoreFile& file, std::string& why);
// True when the file could be read and was found; else why holds the
// reason, "cannot read <path>: No such file or directory" for a missing one.
bool requireFound(const StoreFile& file, std::string& why);

// employee.dat and depart.dat of one save (either may be missing: found
// false; or unreadable: see readable()). False only when they kept
// changing for a second. afterFirstFile, when given, runs between the
// reads of the two files (a test puts a save there). links applies to the
// journal and to every file read.
bool readRecordPair(const std::string& directory, StoreFile& employees, StoreFile& departments,
                    std::string& why, const std::function<void()>& afterFirstFile = {},
                    LinkRule links = LinkRule::kRefuse);

// readRecordPair for a command that needs the employees: employee.dat
// must be there, depart.dat readable if it is; else why says which not.
bool readStoreRecords(const std::string& directory, StoreFile& employees, StoreFile& departments,
                      std::string& why);

// The named record file of the store as the main program loads it: while
// a whole journal stands whose file is found, that file's bytes; else the
// file itself, streamed in reads of 256 KiB, so that no copy of a large
// file is held beside its records. take(bytes) gets each whole record in turn
// and may refuse one (false: out of memory); *leftOver gets the number of
// bytes after the last whole record. False when the file is missing or
// cannot be read (not a regular file, a read error), or take refused a
// record. Nothing is read again: the main program holds the store's lock,
// so no save runs meanwhile.
bool streamRecordFile(const std::string& directory, const char* name, std::size_t recordSize,
                      LinkRule links, const std::function<bool(const uint8_t*)>& take,
                      std::size_t* leftOver);

// The bytes after the file's last whole record: not 0 for a file cut short.
std::size_t leftOverBytes(const StoreFile& file, std::size_t recordSize);

// The whole records of the bytes, in file order.
std::vector<EmployeeRecord> decodeEmployees(const std::vector<uint8_t>& bytes);
std::vector<DepartmentRecord> decodeDepartments(const std::vector<uint8_t>& bytes);

// The store's employees: employee.dat must exist and be readable. A link
// in depart.dat's place, not needed here, adds its line to warnings, and so
// do bytes after the last whole record: "<path> ends in N bytes that are
// not a whole 190-byte record; left out" (likewise for depart.dat below).
bool readEmployees(const std::string& directory, std::vector<EmployeeRecord>& employees,
                   std::string& why, std::vector<std::string>& warnings);
// The store's departments: a missing depart.dat (as after Clear Employee
// Schedules) is an empty list. A link in employee.dat's place adds its
// line to warnings.
bool readDepartments(const std::string& directory, std::vector<DepartmentRecord>& departments,
                     std::string& why, std::vector<std::string>& warnings);
// Both record files of one save, for what shows the week with its plans:
// employee.dat must exist, depart.dat may be missing (no plans); bytes
// after either file's last whole record add their warnings.
bool readWeekRecords(const std::string& directory, std::vector<EmployeeRecord>& employees,
                     std::vector<DepartmentRecord>& departments, std::string& why,
                     std::vector<std::string>& warnings);
