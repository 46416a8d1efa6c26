// payrota-tool and the program's loads read the two record files as the
// pair of one save: the pair a standing journal names, else both files,
// read again when a save changed them in between. The reader never
// finishes or removes anything itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "base/fault_seam.h"
#include "store/lists.h"
#include "store/record_files.h"
#include "store/save_journal.h"
#include "store/store_reader.h"
#include "tests/tool/tool_fixture.h"

namespace {

class StorePairTest : public ToolTest {
 protected:
  // On disk: one employee and one department. In memory: one more of each.
  void SetUp() override {
    ToolTest::SetUp();
    clearSystemCallFaults();
    addDepartmentAndEmployee("Deli", "Ann");
    save();
    addDepartmentAndEmployee("Meat", "Bob");
  }
  void TearDown() override {
    clearSystemCallFaults();
    ToolTest::TearDown();
  }

  static void addDepartmentAndEmployee(const char* department, const char* name) {
    addRecord(department, name, name, 10);
    appendDepartmentRecord(department);
  }

  // The save in memory, cut short at its department file's rename: the new
  // employee file beside the old department file, and the journal.
  static void saveCutShortBetweenTheRenames() {
    failSystemCall(SystemCall::kRename, EIO, 3);
    ASSERT_FALSE(saveRecords());
    clearSystemCallFaults();
    ASSERT_EQ(directoryEntries(), (std::vector<std::string>{"depart.dat", "depart.dat.tmp",
                                                            "employee.dat", kSaveJournal}));
  }

  // Employees and departments in the pair the tool reads.
  static std::pair<std::size_t, std::size_t> pairRead(const std::function<void()>& between = {}) {
    StoreFile employees, departments;
    std::string why;
    EXPECT_TRUE(readRecordPair(".", employees, departments, why, between)) << why;
    return {employees.bytes.size() / kEmployeeRecordSize,
            departments.bytes.size() / kDepartmentRecordSize};
  }
};

using Counts = std::pair<std::size_t, std::size_t>;

}  // namespace

TEST_F(StorePairTest, AStandingJournalsPairIsReadAndLeftAsItIs) {
  saveCutShortBetweenTheRenames();
  EXPECT_EQ(pairRead(), Counts(2, 2));
  const ToolRun departments = tool({"export", "departments"});
  EXPECT_EQ(departments.status, 0) << departments.err;
  EXPECT_NE(departments.out.find("Meat"), std::string::npos);
  const ToolRun check = tool({"check"});
  EXPECT_NE(check.out.find("(2 records) and depart.dat (2 records)"), std::string::npos)
      << check.out << check.err;
  EXPECT_EQ(directoryEntries().size(), 4u);
}

// The program's loads read through the same reader: the standing journal's
// pair, not the old department file beside the renamed employee file.
TEST_F(StorePairTest, TheProgramsLoadsReadAStandingJournalsPair) {
  saveCutShortBetweenTheRenames();
  resetRecordStore();
  ASSERT_TRUE(loadEmployees());
  ASSERT_TRUE(loadDepartments());
  EXPECT_EQ(employeeCount, 2);
  rewindDepartments();
  ASSERT_NE(currentDepartment, nullptr);
  ASSERT_NE(currentDepartment->next, nullptr);
  EXPECT_STREQ(currentDepartment->next->name, "Meat");
  EXPECT_EQ(directoryEntries().size(), 4u);
}

// A journal that is not whole names nothing: the old pair is read, and the
// temporaries beside it never are.
TEST_F(StorePairTest, AJournalThatIsNotWholeLeavesTheOldPair) {
  saveCutShortBetweenTheRenames();
  // The kill came before the journal was whole: the first rename never
  // happened either.
  writeFileBytes(kSaveJournal, readFileBytes(kSaveJournal).substr(0, 30));
  writeFileBytes("employee.dat.tmp", readFileBytes("employee.dat"));
  writeFileBytes("employee.dat", std::string(kEmployeeRecordSize, '\0'));
  EXPECT_EQ(pairRead(), Counts(1, 1));
}

// A journal behind a link names nothing: the pair is read as it stands.
TEST_F(StorePairTest, AJournalBehindALinkIsNeverRead) {
  saveCutShortBetweenTheRenames();
  ScratchDirectory elsewhere;
  const std::string moved = elsewhere.file(kSaveJournal);
  ASSERT_EQ(std::rename(kSaveJournal, moved.c_str()), 0);
  ASSERT_EQ(::symlink(moved.c_str(), kSaveJournal), 0);
  EXPECT_EQ(pairRead(), Counts(2, 1));
}

// A save that runs while the tool reads: between the two files it reads,
// the store moves on to the next save, whole or cut short between its
// renames. What the tool returns is one save's pair all the same.
TEST_F(StorePairTest, ASaveBetweenTheTwoReadsIsNoticedAndTheNewPairRead) {
  int saves = 0;
  EXPECT_EQ(pairRead([&] {
              if (saves++ == 0) {
                ASSERT_TRUE(saveRecords());
              }
            }),
            Counts(2, 2));
  EXPECT_EQ(saves, 2);

  addDepartmentAndEmployee("Wine", "Cy");
  saves = 0;
  EXPECT_EQ(pairRead([&] {
              if (saves++ == 0) {
                saveCutShortBetweenTheRenames();
              }
            }),
            Counts(3, 3));
  EXPECT_EQ(directoryEntries().size(), 4u);
}
