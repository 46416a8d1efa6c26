// The record files "employee.dat" and "depart.dat" in the current directory:
// plain sequences of 190- and 60-byte records in list order, no header.
//
// Loading reads the file in large blocks through store/store_reader.h
// (streamRecordFile: links followed; while a whole journal stands, the file
// it names) and appends its records to the (empty) list in file order,
// with links rebuilt from the order; a trailing piece shorter than a record
// is ignored. It is false when the file cannot be opened (a FIFO, device or
// directory of that name is never waited on or read), or cannot be read to
// its end, or a record cannot be allocated; then the list stays empty.
//
// Saving streams each non-empty list, in chunks of 256 KiB or more, into
// its file with base's AtomicFile: the temporary "<name>.tmp" beside it,
// flushed to disk, renamed over the old file, the directory synced. When both lists are
// saved the two files change as one (store/save_journal.h): both
// temporaries are made whole first, then the journal naming them, then
// both are renamed. A failure before the journal stands leaves both old
// files whole and no temporary behind; one after it (a failing second
// rename or directory sync) leaves the journal, so that the new pair is
// what every reader takes and the next start or save finishes it. Either
// way the save is false. A save of one list alone (the other left
// untouched) is one rename and writes no journal. A new file is owner-only
// (0600), a replaced one keeps its mode, a link in its place is replaced. A save that writes
// anything first finishes a journal left standing (failing, and changing
// nothing, when it cannot), then removes the temporaries an earlier save
// cut short may have left. The signals that end the program are held back
// until both files are done. An empty employee list leaves its file
// untouched, unless the list held records earlier in this run
// (employeeListHasHeldRecords()): then an empty file is written. An empty
// department list leaves its file untouched.
//
// A loaded file that ended in a piece shorter than a record is copied to
// "<name>.damaged" (store/damaged_copy.h) before the first save that
// replaces it; when the copy cannot be made that save fails and changes
// nothing.
//
// recoverBeforeLoading() runs at start before the loads: it finishes a
// save cut short between its renames (finishInterruptedSave). When that
// cannot be done the files are not to be loaded, and every later save of
// the run that has something to write fails with that failure, so that
// what was typed into the empty lists never replaces the pair the journal
// names.
//
// lastSaveFailure() names the file and the errno of the last failed save.
// forgetLoadedFiles() drops what the loads noted (the files cut short, a
// recovery that failed) and the last failure, as at start.
#pragma once

#include "store/save_journal.h"

bool loadEmployees();
bool loadDepartments();
bool recoverBeforeLoading();
bool saveRecords();
SaveFailure lastSaveFailure();
void forgetLoadedFiles();

inline constexpr const char* kEmployeeFile = "employee.dat";
inline constexpr const char* kDepartmentFile = "depart.dat";
