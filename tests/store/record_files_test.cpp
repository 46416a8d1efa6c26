/*
 * Checks how the employee and department lists travel to fixed-size binary records in employee.dat
 * and depart.dat and back. Two tests pin the byte layout through the encode and decode functions
 * alone; the others run saveRecords, loadEmployees and loadDepartments on real files, with odd
 * sizes, failures, links, FIFOs and leftovers of a killed save. They share the global lists, their
 * cursors currentEmployee and currentDepartment, and employeeCount, so a test that loads again
 * calls resetRecordStore first. Files are compared as raw bytes, which also catches changes that
 * the record fields would not show.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "base/fault_seam.h"
#include "store/coding.h"
#include "store/lists.h"
#include "store/record_files.h"
#include "store/records.h"
#include "store/text_field.h"
#include "tests/base/scoped_umask.h"
#include "tests/support/fixtures.h"
#include "tests/support/records.h"

namespace {

using RecordFilesTest = ConsoleTest;

// The hour and rate fields all hold different values, so two swapped offsets cannot cancel out.
// The negative hours and schedule entries show whether signs survive the trip.
EmployeeRecord sampleEmployee() {
  EmployeeRecord r;
  setField(r.department, "Deli");
  r.department[10] = 'q';  // bytes after the terminator are kept
  setField(r.name, "Ann Smith");
  setField(r.payrollNumber, "123456789");
  r.regularHours = 40;
  r.overtimeHours = 5.5f;
  r.sickHours = 8;
  r.vacationHours = -1.25f;
  r.otherHours = 2;
  r.baseRate = 10.75f;
  r.employment = 'F';
  setField(r.lastChanged, "12/22/26");
  for (int d = 0; d < 7; ++d)
    r.schedule[d] = ShiftTime{static_cast<int16_t>(d + 1), static_cast<int16_t>(d + 10),
                              static_cast<int16_t>(-d - 1), 59};
  return r;
}

// Builds its expectation with putFloat32, so it proves where a float sits but not its byte order.
// The literal bytes for 10.75 in the employee test do that: 10.75 is 0x412C0000, stored lowest
// byte first.
std::string le32(float value) {
  uint8_t b[4];
  putFloat32(b, value);
  return std::string(reinterpret_cast<char*>(b), 4);
}

}  // namespace

TEST(RecordLayout, EmployeeFieldsSitAtTheirOffsets) {
  uint8_t b[kEmployeeRecordSize];
  // The filler makes any byte that encodeEmployee leaves unwritten stand out, in the padding of
  // short texts as well as in the link slots.
  std::memset(b, 0xAA, sizeof b);
  EmployeeRecord r = sampleEmployee();
  r.prev = r.next = &r;  // links never reach the bytes
  encodeEmployee(r, b);
  const std::string bytes(reinterpret_cast<char*>(b), sizeof b);
  // The first 8 bytes are the places of the two links and are written as zeros, though both
  // pointers are set here.
  EXPECT_EQ(bytes.substr(0, 8), std::string(8, '\0'));
  EXPECT_EQ(bytes.substr(8, 20), std::string("Deli\0\0\0\0\0\0q\0\0\0\0\0\0\0\0\0", 20));
  EXPECT_EQ(bytes.substr(28, 10), std::string("Ann Smith\0", 10));
  // The offsets follow from the field widths: the name takes 60 bytes from 28, so this field
  // starts at 88 and its 10 bytes end at 98. The schedule starts at 134 and takes 7 x 8 bytes,
  // which makes 190 for the record.
  EXPECT_EQ(bytes.substr(88, 10), std::string("123456789\0", 10));
  EXPECT_EQ(bytes.substr(98, 4), le32(40));
  EXPECT_EQ(bytes.substr(102, 4), le32(5.5f));
  EXPECT_EQ(bytes.substr(106, 4), le32(8));
  EXPECT_EQ(bytes.substr(110, 4), le32(-1.25f));
  EXPECT_EQ(bytes.substr(114, 4), le32(2));
  EXPECT_EQ(bytes.substr(118, 4), std::string("\x00\x00\x2c\x41", 4));  // 10.75f
  EXPECT_EQ(b[122], 'F');
  EXPECT_EQ(bytes.substr(123, 11), std::string("12/22/26\0\0\0", 11));
  // Tuesday (element 2): 3, 12, -3, 59 as little-endian int16.
  EXPECT_EQ(bytes.substr(134 + 16, 8), std::string("\x03\x00\x0c\x00\xfd\xff\x3b\x00", 8));

  EmployeeRecord back;
  decodeEmployee(b, &back);
  // Encoding the decoded record again compares all 190 bytes at once, including the 'q' behind the
  // terminator, which a text comparison of the department would miss.
  uint8_t again[kEmployeeRecordSize];
  encodeEmployee(back, again);
  EXPECT_EQ(std::memcmp(b, again, sizeof b), 0);
  EXPECT_EQ(back.prev, nullptr);
  // Day 6 was given the end hour -6 - 1 = -7, so the 16-bit value must be read back as signed.
  EXPECT_EQ(back.schedule[6].endHour, -7);
}

TEST(RecordLayout, DepartmentFieldsSitAtTheirOffsets) {
  DepartmentRecord r;
  setField(r.name, "Produce");
  r.payroll = 1234.5f;
  for (int d = 0; d < 7; ++d) r.dayHours[d] = static_cast<float>(d) + 0.5f;
  uint8_t b[kDepartmentRecordSize];
  std::memset(b, 0xAA, sizeof b);
  encodeDepartment(r, b);
  const std::string bytes(reinterpret_cast<char*>(b), sizeof b);
  EXPECT_EQ(bytes.substr(0, 8), "Produce" + std::string(1, '\0'));
  EXPECT_EQ(bytes.substr(20, 4), le32(1234.5f));
  EXPECT_EQ(bytes.substr(24 + 4 * 6, 4), le32(6.5f));
  // Department records keep their link slots at the end: 20 bytes of name, 4 of payroll and 7 x 4
  // of day hours reach 52, and the 8 zero bytes make 60.
  EXPECT_EQ(bytes.substr(52, 8), std::string(8, '\0'));
  DepartmentRecord back;
  decodeDepartment(b, &back);
  EXPECT_EQ(back.dayHours[3], 3.5f);
  EXPECT_EQ(back.payroll, 1234.5f);
}

TEST_F(RecordFilesTest, SaveAndLoadKeepEveryByteAndTheOrder) {
  EmployeeRecord a = sampleEmployee();
  for (const char* name : {"C", "A", "B"}) {
    auto* r = new EmployeeRecord(a);
    setField(r->name, name);
    appendEmployee(r);  // file order is list order, not sorted order
  }
  for (const char* name : {"Deli", "Bakery"}) {
    DepartmentRecord* d = makeDepartment(name);
    d->dayHours[0] = 7;
    appendDepartment(d);
  }
  ASSERT_TRUE(saveRecords());
  const std::string employees = readFileBytes("employee.dat");
  const std::string departments = readFileBytes("depart.dat");
  ASSERT_EQ(employees.size(), 3 * kEmployeeRecordSize);
  ASSERT_EQ(departments.size(), 2 * kDepartmentRecordSize);

  // Without emptying the lists first, the records still in memory could hide a load that reads too
  // little or in the wrong order.
  resetRecordStore();
  ASSERT_TRUE(loadEmployees());
  ASSERT_TRUE(loadDepartments());
  EXPECT_EQ(employeeCount, 3);
  EXPECT_EQ(currentEmployee->next, nullptr);  // the cursor rests on the last record
  EXPECT_STREQ(currentEmployee->name, "B");
  EXPECT_EQ(employeeOrder(), (std::vector<std::string>{"Deli/C", "Deli/A", "Deli/B"}));
  EXPECT_STREQ(currentDepartment->name, "Bakery");
  // Saving straight after a load must change nothing, so a start and an exit without edits leave
  // both files as they were.
  ASSERT_TRUE(saveRecords());
  EXPECT_EQ(readFileBytes("employee.dat"), employees);
  EXPECT_EQ(readFileBytes("depart.dat"), departments);
}

// Files of thousands of records with every byte but the links varied, so
// that they span several of the loader's reads, of the save's writes and
// of the pooled records' blocks, with records across each boundary. A load
// and a save give the same bytes back, also from a file cut short (its
// tail dropped) and once loaded records were deleted and a new one added.
TEST_F(RecordFilesTest, LargeVariedFilesComeBackByteForByte) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(7);
  const auto varied = [&](std::size_t count, std::size_t size, std::size_t linksAt) {
    std::string bytes(count * size, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    // The link slots are cleared because a save writes zeros there; random bytes in them could
    // never come back equal. They start at 0 in an employee record and at 52 in a department
    // record.
    for (std::size_t at = linksAt; at < bytes.size(); at += size) bytes.replace(at, 8, 8, '\0');
    return bytes;
  };
  constexpr std::size_t kEmployees = 3000;  // 570,000 bytes
  const std::string employees = varied(kEmployees, kEmployeeRecordSize, 0);
  const std::string departments = varied(5000, kDepartmentRecordSize, 52);
  // A tail of 100 bytes is less than one record of 190, so 570,100 bytes still hold 3000 records
  // and the save writes back only 570,000.
  for (const std::size_t tail : {0, 100}) {
    SCOPED_TRACE(tail);
    resetRecordStore();
    writeFileBytes(kEmployeeFile, employees + std::string(tail, 'x'));
    writeFileBytes(kDepartmentFile, departments);
    ASSERT_TRUE(loadEmployees());
    ASSERT_TRUE(loadDepartments());
    EXPECT_EQ(employeeCount, static_cast<int>(kEmployees));
    // Restarts the count of system calls, so that the check below sees the writes of this save
    // alone.
    clearSystemCallFaults();
    ASSERT_TRUE(saveRecords());
    EXPECT_EQ(readFileBytes(kEmployeeFile), employees);
    EXPECT_EQ(readFileBytes(kDepartmentFile), departments);
    // Writes of 256 KiB or more: three for the employees, two for the
    // departments and one for the journal.
    if (tail == 0) {
      // With 262,144 bytes to a write, 570,000 bytes take three and 300,000 take two; the journal
      // adds one.
      EXPECT_EQ(systemCallsMade(SystemCall::kWrite), 6);
    }
  }

  // The first, a middle and the last record deleted, a new one appended.
  std::string expected = employees;
  // The positions run from the highest down, so that each removal leaves the ones still to come in
  // place, both in the list and in the expected bytes.
  for (const std::size_t position : {kEmployees - 1, std::size_t{1000}, std::size_t{0}}) {
    currentEmployee = employeeAt(static_cast<int>(position));
    unlinkCurrentEmployee();
    expected.erase(position * kEmployeeRecordSize, kEmployeeRecordSize);
  }
  currentEmployee = employeeAt(kEmployees);
  EmployeeRecord* added = makeEmployee("Zoo", "Keeper");
  appendEmployee(added);
  uint8_t bytes[kEmployeeRecordSize];
  encodeEmployee(*added, bytes);
  expected.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
  ASSERT_TRUE(saveRecords());
  EXPECT_EQ(readFileBytes(kEmployeeFile), expected);
  // Three records deleted and one added: 3000 - 3 + 1 = 2998.
  EXPECT_EQ(employeeCount, static_cast<int>(kEmployees - 2));
}

TEST_F(RecordFilesTest, RecordCountIsTheFileSizeOverTheRecordSize) {
  struct Case {
    std::size_t bytes;
    // The division rounds down and the rest is ignored: 379 / 190 gives 1 record with 189 bytes
    // left over. A file that holds no whole record still counts as loaded, unlike a missing one.
    int records;
  } cases[] = {{380, 2}, {379, 1}, {0, 0}, {189, 0}, {191, 1}};
  for (const Case& c : cases) {
    resetRecordStore();
    writeFileBytes("employee.dat", std::string(c.bytes, 'x'));
    EXPECT_TRUE(loadEmployees());
    EXPECT_EQ(employeeCount, c.records) << c.bytes << " bytes";
    EXPECT_EQ(static_cast<int>(employeeOrder().size()), c.records);
  }
}

TEST_F(RecordFilesTest, LinkBytesInTheFileAreIgnored) {
  std::string bytes(2 * kEmployeeRecordSize, '\0');
  // 0 and 4 are the two link slots of the first employee record, 190 and 194 those of the second.
  // For departments they lie at 52 and at 60 + 52 = 112.
  for (std::size_t i : {0u, 4u, 190u, 194u}) bytes.replace(i, 4, "\x01\x02\x03\x04");
  writeFileBytes("employee.dat", bytes);
  std::string deps(2 * kDepartmentRecordSize, '\0');
  deps.replace(52, 8, "\xff\xff\xff\xff\xff\xff\xff\xff");
  deps.replace(112, 8, "\xff\xff\xff\xff\xff\xff\xff\xff");
  writeFileBytes("depart.dat", deps);
  ASSERT_TRUE(loadEmployees());
  ASSERT_TRUE(loadDepartments());
  // The links must be rebuilt from the file order: the last record has no next, and the one before
  // it is the first. If the stored values were used, following them would lead to arbitrary
  // memory.
  EXPECT_EQ(currentEmployee->next, nullptr);
  EXPECT_EQ(currentEmployee->prev->prev, nullptr);
  EXPECT_EQ(currentDepartment->next, nullptr);
  EXPECT_EQ(currentDepartment->prev->prev, nullptr);
  ASSERT_TRUE(saveRecords());
  // The save writes the slots as zeros, so whatever the file held there is gone afterwards.
  EXPECT_EQ(readFileBytes("employee.dat"), std::string(2 * kEmployeeRecordSize, '\0'));
  EXPECT_EQ(readFileBytes("depart.dat"), std::string(2 * kDepartmentRecordSize, '\0'));
}

TEST_F(RecordFilesTest, MissingFilesDoNotLoadAndEmptyListsCreateNothing) {
  EXPECT_FALSE(loadEmployees());
  EXPECT_FALSE(loadDepartments());
  // With nothing to write and no file to replace, the save is a success and not an error.
  EXPECT_TRUE(saveRecords());
  EXPECT_FALSE(fileExists("employee.dat"));
  EXPECT_FALSE(fileExists("depart.dat"));
}

// Both texts are shorter than one record (11 bytes against 60, 22 against 190), so the loads
// succeed with empty lists. As no record was ever in the lists, the save must not take their
// emptiness for a deletion and wipe the files.
TEST_F(RecordFilesTest, EmptyListsSinceStartLeaveFilesUntouched) {
  writeFileBytes("depart.dat", "not records");
  writeFileBytes("employee.dat", "too short for a record");
  ASSERT_TRUE(loadEmployees());
  ASSERT_TRUE(loadDepartments());
  EXPECT_TRUE(saveRecords());
  EXPECT_EQ(readFileBytes("depart.dat"), "not records");
  EXPECT_EQ(readFileBytes("employee.dat"), "too short for a record");
}

TEST_F(RecordFilesTest, DeletingEveryEmployeeSavesAnEmptyFile) {
  writeFileBytes("employee.dat", std::string(2 * kEmployeeRecordSize, 'x'));
  ASSERT_TRUE(loadEmployees());
  while (currentEmployee) unlinkCurrentEmployee();
  // This list is empty because its records were deleted, so the file has to be emptied too;
  // otherwise the deleted employees would be back after the next load.
  ASSERT_TRUE(saveRecords());
  EXPECT_TRUE(fileExists("employee.dat"));
  EXPECT_EQ(readFileBytes("employee.dat"), "");
  resetRecordStore();
  ASSERT_TRUE(loadEmployees());
  EXPECT_EQ(employeeCount, 0);
}

TEST_F(RecordFilesTest, AFailedSaveKeepsTheOldFileAndLeavesNoTemporary) {
  writeFileBytes("employee.dat", "old employees");
  appendEmployee(makeEmployee("D", "N"));
  appendDepartment(new DepartmentRecord());
  // The employee file could be replaced without trouble here; only the department file cannot.
  // That makes it visible if the save changes one file before it knows that both can go through.
  std::filesystem::create_directory("depart.dat");  // a directory in the way
  EXPECT_FALSE(saveRecords());
  // The two files change together or not at all.
  EXPECT_EQ(readFileBytes("employee.dat"), "old employees");
  EXPECT_EQ(lastSaveFailure().file, kDepartmentFile);
  EXPECT_EQ(lastSaveFailure().error, EINVAL);
  EXPECT_TRUE(std::filesystem::is_directory("depart.dat"));
  // Only employee.dat and the directory remain, so neither a temporary nor the journal is left
  // behind.
  EXPECT_EQ(directoryEntries().size(), 2u);
}

TEST_F(RecordFilesTest, AWriteCutShortByAFileSizeLimitKeepsTheOldFile) {
  const std::string old(3 * kEmployeeRecordSize, 'o');
  writeFileBytes("employee.dat", old);
  for (int i = 0; i < 40; ++i) appendEmployee(makeEmployee("D", "N"));
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit limited = saved;
  // 40 records need 7600 bytes, so the save runs out of room partway. Only the soft limit is
  // lowered, which lets the test raise it again without special rights.
  limited.rlim_cur = 1000;  // less than 40 records
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const bool saved_ok = saveRecords();
  // The limit holds for the whole process, so it is lifted before any check can end the test;
  // otherwise it would also cut short files written by later tests.
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(saved_ok);
  EXPECT_EQ(readFileBytes("employee.dat"), old);
  EXPECT_EQ(directoryEntries().size(), 1u);
}

TEST_F(RecordFilesTest, ASaveKeepsTheFilePermissions) {
  writeFileBytes("employee.dat", "");
  ::chmod("employee.dat", 0640);
  appendEmployee(makeEmployee("D", "N"));
  ASSERT_TRUE(saveRecords());
  // A save puts a new file in the old one's place, so the mode is kept only if the save carries it
  // over to the new file.
  EXPECT_EQ(fileMode("employee.dat"), 0640);
}

TEST_F(RecordFilesTest, NewRecordFilesAreOwnerOnlyWhateverTheUmask) {
  appendEmployee(makeEmployee("D", "N"));
  appendDepartment(new DepartmentRecord());
  for (mode_t mask : {0000, 0022}) {
    const ScopedUmask umask(mask);
    // Both files are removed in each round, because an existing file would pass on its own mode
    // and hide what a new one gets. With a mask of 0 nothing but the mode asked for at creation
    // keeps others out.
    std::filesystem::remove(kEmployeeFile);
    std::filesystem::remove(kDepartmentFile);
    ASSERT_TRUE(saveRecords());
    EXPECT_EQ(fileMode(kEmployeeFile), 0600) << mask;
    EXPECT_EQ(fileMode(kDepartmentFile), 0600) << mask;
  }
}

// Both links lead to the same file, so writing through either would show in "elsewhere". The save
// must replace the link itself with a regular file of one record.
TEST_F(RecordFilesTest, ALinkInPlaceOfARecordFileIsReplacedNotWrittenThrough) {
  writeFileBytes("elsewhere", "not records");
  ASSERT_EQ(::symlink("elsewhere", kEmployeeFile), 0);
  ASSERT_EQ(::symlink("elsewhere", kDepartmentFile), 0);
  appendEmployee(makeEmployee("D", "N"));
  appendDepartment(new DepartmentRecord());
  ASSERT_TRUE(saveRecords());
  EXPECT_FALSE(std::filesystem::is_symlink(kEmployeeFile));
  EXPECT_FALSE(std::filesystem::is_symlink(kDepartmentFile));
  EXPECT_EQ(readFileBytes(kEmployeeFile).size(), kEmployeeRecordSize);
  EXPECT_EQ(readFileBytes(kDepartmentFile).size(), kDepartmentRecordSize);
  EXPECT_EQ(readFileBytes("elsewhere"), "not records");
}

// The program's own store may hold its record files behind links: they
// are read through, unlike payrota-tool's reading of a store.
TEST_F(RecordFilesTest, ALinkInPlaceOfARecordFileIsLoadedThrough) {
  writeFileBytes("employees", std::string(2 * kEmployeeRecordSize, 'e'));
  writeFileBytes("departments", std::string(3 * kDepartmentRecordSize, 'd'));
  ASSERT_EQ(::symlink("employees", kEmployeeFile), 0);
  ASSERT_EQ(::symlink("departments", kDepartmentFile), 0);
  ASSERT_TRUE(loadEmployees());
  ASSERT_TRUE(loadDepartments());
  EXPECT_EQ(employeeCount, 2);
  int departments = 0;
  // A load leaves the cursor on the last record; without the rewind the count would be 1.
  rewindDepartments();
  for (const DepartmentRecord* d = currentDepartment; d; d = d->next) ++departments;
  EXPECT_EQ(departments, 3);
}

// A FIFO without a writer would hang a plain open; a loader that waited on
// one would never return here.
TEST_F(RecordFilesTest, AFifoInPlaceOfARecordFileIsNeitherReadNorWritten) {
  ASSERT_EQ(::mkfifo(kEmployeeFile, 0600), 0);
  ASSERT_EQ(::mkfifo(kDepartmentFile, 0600), 0);
  EXPECT_FALSE(loadEmployees());
  EXPECT_FALSE(loadDepartments());
  appendEmployee(makeEmployee("D", "N"));
  appendDepartment(new DepartmentRecord());
  // A save must refuse here and not put a regular file in the FIFO's place. lstat then looks at
  // the entry itself without opening it.
  EXPECT_FALSE(saveRecords());
  struct stat info;
  ASSERT_EQ(::lstat(kEmployeeFile, &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(directoryEntries(), (std::vector<std::string>{kDepartmentFile, kEmployeeFile}));
}

// A kill during a save leaves "<name>.tmp": never loaded, and gone after
// the next save, also when that save does not write its file.
TEST_F(RecordFilesTest, ATemporaryLeftByAKillIsIgnoredAndRemoved) {
  writeFileBytes(kEmployeeFile, std::string(kEmployeeRecordSize, '\0'));
  // The five records would give a count of 5 if the temporary were read in place of the real file,
  // which holds one.
  writeFileBytes("employee.dat.tmp", std::string(5 * kEmployeeRecordSize, 'x'));
  writeFileBytes("depart.dat.tmp", std::string(kDepartmentRecordSize, 'x'));
  ASSERT_TRUE(loadEmployees());
  EXPECT_FALSE(loadDepartments());
  EXPECT_EQ(employeeCount, 1);
  // The department list is empty and its file missing, so this save writes no department file, yet
  // it still has to remove the stale department temporary.
  ASSERT_TRUE(saveRecords());
  EXPECT_EQ(readFileBytes(kEmployeeFile), std::string(kEmployeeRecordSize, '\0'));
  EXPECT_EQ(directoryEntries(), std::vector<std::string>{kEmployeeFile});
}

TEST_F(RecordFilesTest, ADirectoryNamedLikeTheFileDoesNotLoad) {
  std::filesystem::create_directory("employee.dat");
  EXPECT_FALSE(loadEmployees());
  EXPECT_EQ(currentEmployee, nullptr);
}
