// The journal of a save of both record files: its bytes, and what a start
// does with each state a kill can leave.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/crc32.h"
#include "store/coding.h"
#include "store/record_files.h"
#include "store/records.h"
#include "store/save_journal.h"
#include "tests/support/fixtures.h"

namespace {

using SaveJournalTest = ConsoleTest;

// Old and new differ in letter and in length (380 against 570 bytes, 60 against 120), so a
// comparison tells at once which save a file belongs to.
const std::string kOldEmployees(2 * kEmployeeRecordSize, 'e');
const std::string kOldDepartments(kDepartmentRecordSize, 'd');
const std::string kNewEmployees(3 * kEmployeeRecordSize, 'E');
const std::string kNewDepartments(2 * kDepartmentRecordSize, 'D');

// The size and checksum a file must have to count as whole; a start compares the files on disk
// with these two values.
JournalEntry entryFor(const std::string& bytes) {
  return JournalEntry{bytes.size(), crc32Of(bytes.data(), bytes.size())};
}

// Describes the new pair, the one a save is about to put in place, never the old one.
std::string journalBytes() {
  uint8_t bytes[kJournalSize];
  encodeJournal(SaveJournal{entryFor(kNewEmployees), entryFor(kNewDepartments)}, bytes);
  return std::string(reinterpret_cast<char*>(bytes), sizeof bytes);
}

}  // namespace

TEST(SaveJournalLayout, FieldsSitAtTheirOffsetsAndAnyChangeMakesItNotWhole) {
  const std::string bytes = journalBytes();
  // 4 bytes of mark, two entries of 32 bytes (20 for the name, 8 for the size, 4 for the checksum)
  // and 4 bytes for the journal's own checksum make 72.
  ASSERT_EQ(bytes.size(), 72u);
  EXPECT_EQ(bytes.substr(0, 4), "PRJ1");
  EXPECT_EQ(bytes.substr(4, 20), std::string("employee.dat.tmp\0\0\0\0", 20));
  EXPECT_EQ(bytes.substr(24, 8), std::string("\x3a\x02\0\0\0\0\0\0", 8));  // 570
  EXPECT_EQ(bytes.substr(36, 20), std::string("depart.dat.tmp\0\0\0\0\0\0", 20));
  const auto* raw = reinterpret_cast<const uint8_t*>(bytes.data());
  EXPECT_EQ(getUint32(raw + 32), crc32Of(kNewEmployees.data(), kNewEmployees.size()));
  // The last checksum covers the 68 bytes before it, names and sizes included, so the journal can
  // be judged without looking at any other file.
  EXPECT_EQ(getUint32(raw + 68), crc32Of(raw, 68));

  SaveJournal journal;
  ASSERT_TRUE(decodeJournal(raw, bytes.size(), &journal));
  EXPECT_EQ(journal.employees.size, kNewEmployees.size());
  EXPECT_EQ(journal.departments.size, kNewDepartments.size());
  EXPECT_EQ(journal.departments.checksum, entryFor(kNewDepartments).checksum);
  // Flips one bit in each byte in turn. A CRC-32 detects every single-bit change, and a flip
  // within the last four bytes makes the stored value differ from the computed one.
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    std::string changed = bytes;
    changed[at] ^= 0x01;
    EXPECT_FALSE(
        decodeJournal(reinterpret_cast<const uint8_t*>(changed.data()), changed.size(), &journal))
        << at;
  }
  EXPECT_FALSE(decodeJournal(raw, bytes.size() - 1, &journal));
}

TEST(Crc32, GivesTheCheckValueOfThePolynomial) {
  EXPECT_EQ(crc32Of("123456789", 9), 0xCBF43926u);
  // Feeding the text in two pieces must give the same value as one pass, so data can be
  // checksummed as it is read or written in blocks.
  EXPECT_EQ(crc32Final(crc32Update(crc32Update(kCrc32Start, "1234", 4), "56789", 5)), 0xCBF43926u);
}

// Each state a kill can leave, from the old pair on disk: what the start
// makes of it. Nothing of a save may be mixed with the other.
TEST_F(SaveJournalTest, AStartFinishesAWholeJournalAndUndoesAnyOther) {
  // One whole record of the two: 60 bytes instead of 120. It would load without complaint, so only
  // the journal's size and checksum reveal that it is torn.
  const std::string half = kNewDepartments.substr(0, kDepartmentRecordSize);
  struct Case {
    const char* name;
    std::string journal;                                 // empty: none
    std::string employeeTemporary, departmentTemporary;  // "-": none
    // A missing temporary has two meanings, and these flags tell them apart. If the record file
    // already matches the journal, the rename was done and the save can be finished; if the file
    // is still the old one, the new data is lost and the whole save is undone.
    bool employeeRenamed, departmentRenamed;
    bool endsNew;
    std::vector<std::string> left;  // besides the two record files
  } cases[] = {
      {"both temporaries whole",
       journalBytes(),
       kNewEmployees,
       kNewDepartments,
       false,
       false,
       true,
       {}},
      {"the first rename done", journalBytes(), "-", kNewDepartments, true, false, true, {}},
      {"both renames done", journalBytes(), "-", "-", true, true, true, {}},
      {"a torn temporary", journalBytes(), kNewEmployees, half, false, false, false, {}},
      {"a temporary missing", journalBytes(), kNewEmployees, "-", false, false, false, {}},
      {"a torn journal",
       journalBytes().substr(0, 40),
       kNewEmployees,
       kNewDepartments,
       false,
       false,
       false,
       {}},
      {"no journal",
       "",
       kNewEmployees,
       half,
       false,
       false,
       false,
       {"depart.dat.tmp", "employee.dat.tmp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFileBytes(kEmployeeFile, c.employeeRenamed ? kNewEmployees : kOldEmployees);
    writeFileBytes(kDepartmentFile, c.departmentRenamed ? kNewDepartments : kOldDepartments);
    if (c.employeeTemporary != "-") writeFileBytes("employee.dat.tmp", c.employeeTemporary);
    if (c.departmentTemporary != "-") writeFileBytes("depart.dat.tmp", c.departmentTemporary);
    if (!c.journal.empty()) writeFileBytes(kSaveJournal, c.journal);

    SaveFailure failure;
    // Undoing a save is a success as well: the result is true in every case here, and only the
    // contents show which way it went.
    EXPECT_TRUE(finishInterruptedSave(&failure));
    EXPECT_EQ(readFileBytes(kEmployeeFile), c.endsNew ? kNewEmployees : kOldEmployees);
    EXPECT_EQ(readFileBytes(kDepartmentFile), c.endsNew ? kNewDepartments : kOldDepartments);
    std::vector<std::string> expected = c.left;
    expected.insert(expected.end(), {kDepartmentFile, kEmployeeFile});
    std::sort(expected.begin(), expected.end());
    // The journal is gone after each case, and with it any temporary it dealt with. Without a
    // journal the start leaves the temporaries alone; the next save removes them.
    EXPECT_EQ(directoryEntries(), expected);
    // The case without a journal leaves its temporaries behind, so they are cleared for a case
    // that might follow. Removing a missing name only returns an error, which is ignored.
    for (const char* name : {"employee.dat.tmp", "depart.dat.tmp"}) std::remove(name);
  }
}

// A link in a temporary's place is never a half of the save, even when
// what it leads to matches the journal: the start renames nothing over the
// file it leads to.
TEST_F(SaveJournalTest, ALinkInATemporarysPlaceIsNeverRenamed) {
  writeFileBytes(kEmployeeFile, kNewEmployees);
  writeFileBytes(kDepartmentFile, kOldDepartments);
  writeFileBytes("depart.dat.tmp", kNewDepartments);
  // Read through the link, this temporary has the right size and checksum, as employee.dat already
  // holds the new bytes. Renaming it over employee.dat would leave a link that points to itself
  // and destroy the only copy.
  ASSERT_EQ(::symlink(kEmployeeFile, "employee.dat.tmp"), 0);
  writeFileBytes(kSaveJournal, journalBytes());

  SaveFailure failure;
  EXPECT_TRUE(finishInterruptedSave(&failure));
  struct stat employees;
  ASSERT_EQ(::lstat(kEmployeeFile, &employees), 0);
  EXPECT_TRUE(S_ISREG(employees.st_mode));
  EXPECT_EQ(readFileBytes(kEmployeeFile), kNewEmployees);
  // The department half is still finished, because employee.dat itself matches the journal and
  // counts as already renamed.
  EXPECT_EQ(readFileBytes(kDepartmentFile), kNewDepartments);
}
