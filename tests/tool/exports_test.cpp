// The four exports on a store written by the store's own code: fields,
// order, CSV and JSON forms, names from code page 437, and the files a
// store may lack.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "store/payroll.h"
#include "tests/tool/tool_fixture.h"

namespace {

class ExportTest : public ToolTest {
 protected:
  // Bakery: Lee. Deli: "Baker, Anne" and José Cruz (é is 0x82 in code
  // page 437), with hours and shifts booked and scheduled by the
  // program's rules.
  void SetUp() override {
    ToolTest::SetUp();
    lee = addRecord("Bakery", "Lee", "", 12.5f);
    anne = addRecord("Deli", "Baker, Anne", "1001", 10);
    jose = addRecord("Deli", "Jos\x82 Cruz", "1002", 8.25f);
    anne->employment = 'F';
    setField(anne->lastChanged, "05/14/26");
    jose->employment = 'P';
    bookHours(*lee, {20, 4, 0, 0});
    bookHours(*anne, {45, 0, 0, 0});
    bookHours(*jose, {12, 0, 4, 1.5f});
    schedule(lee, 0, {9, 0, 9, 0});
    schedule(anne, 1, {9, 0, 17, 30});
    schedule(anne, 6, {18, 0, 25, 30});
    schedule(jose, 1, {8, 15, 12, 45});
    schedule(jose, 5, {22, 0, 6, 0});
    save();
  }

  // Enters the shift as the schedule editor does, with the department's
  // totals.
  static void schedule(EmployeeRecord* e, int day, const ShiftTime& shift) {
    currentEmployee = e;
    ASSERT_TRUE(findOrAddDepartment());
    replaceShift(*e, day, shift, *currentDepartment);
  }

  EmployeeRecord *lee = nullptr, *anne = nullptr, *jose = nullptr;
};

TEST_F(ExportTest, EmployeesAsCsv) {
  const ToolRun run = tool({"export", "employees"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "department,name,payroll_number,base_rate,employment,last_changed\r\n"
            "Bakery,Lee,,12.50,,\r\n"
            "Deli,\"Baker, Anne\",1001,10.00,full,05/14/26\r\n"
            "Deli,Jos\xc3\xa9 Cruz,1002,8.25,part,\r\n");
}

TEST_F(ExportTest, HoursWithTotalsPerDepartmentAndStore) {
  const ToolRun run = tool({"export", "hours", "--totals"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "row,department,name,payroll_number,base_rate,regular,overtime,sick,vacation,other,"
            "paid_hours,wages\r\n"
            "employee,Bakery,Lee,,12.50,20.00,0.00,4.00,0.00,0.00,20.00,250.00\r\n"
            "department,Bakery,,,,20.00,0.00,4.00,0.00,0.00,20.00,250.00\r\n"
            "employee,Deli,\"Baker, Anne\",1001,10.00,40.00,5.00,0.00,0.00,0.00,45.00,475.00\r\n"
            "employee,Deli,Jos\xc3\xa9 Cruz,1002,8.25,12.00,0.00,0.00,4.00,1.50,12.00,99.00\r\n"
            "department,Deli,,,,52.00,5.00,0.00,4.00,1.50,57.00,574.00\r\n"
            "store,,,,,72.00,5.00,4.00,4.00,1.50,77.00,824.00\r\n");
  const ToolRun plain = tool({"export", "hours"});
  EXPECT_EQ(plain.out.substr(0, plain.out.find("\r\n")),
            "department,name,payroll_number,base_rate,regular,overtime,sick,vacation,other,"
            "paid_hours,wages");
  EXPECT_EQ(plain.out.find("Bakery,,"), std::string::npos);
}

TEST_F(ExportTest, ScheduleHasARowPerShiftWithTimesAsStored) {
  const ToolRun run = tool({"export", "schedule"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "department,name,payroll_number,day,start,end,hours\r\n"
            "Bakery,Lee,,Sunday,09:00,09:00,0.00\r\n"
            "Deli,\"Baker, Anne\",1001,Monday,09:00,17:30,8.50\r\n"
            "Deli,\"Baker, Anne\",1001,Saturday,18:00,25:30,7.50\r\n"
            "Deli,Jos\xc3\xa9 Cruz,1002,Monday,08:15,12:45,4.50\r\n"
            "Deli,Jos\xc3\xa9 Cruz,1002,Friday,22:00,06:00,-16.00\r\n");
}

// 10 x (8.5 + 7.5) + 8.25 x (4.5 - 16) = 65.125, which prints as the
// weekly report would print it.
TEST_F(ExportTest, DepartmentsWithPlannedHoursWeekAndPayroll) {
  const ToolRun run = tool({"export", "departments"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "name,sunday,monday,tuesday,wednesday,thursday,friday,saturday,week,payroll\r\n"
            "Bakery,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00\r\n"
            "Deli,0.00,13.00,0.00,0.00,0.00,-16.00,7.50,4.50,65.12\r\n");
}

TEST_F(ExportTest, JsonHasTheSameFieldsWithNumbersAsNumbers) {
  const ToolRun run = tool({"export", "hours", "--format", "json", "--totals"});
  ASSERT_EQ(run.status, 0);
  const nlohmann::ordered_json rows = nlohmann::ordered_json::parse(run.out);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[2].dump(),
            R"({"row":"employee","department":"Deli","name":"Baker, Anne",)"
            R"("payroll_number":"1001","base_rate":10.0,"regular":40.0,"overtime":5.0,)"
            R"("sick":0.0,"vacation":0.0,"other":0.0,"paid_hours":45.0,"wages":475.0})");
  EXPECT_TRUE(rows[5]["name"].is_null());
  EXPECT_EQ(rows[5]["wages"], 824.0);
  EXPECT_EQ(rows[3]["name"], "Jos\xc3\xa9 Cruz");

  const nlohmann::json employees =
      nlohmann::json::parse(tool({"export", "employees", "--format", "json"}).out);
  EXPECT_EQ(employees[1]["employment"], "full");
  EXPECT_EQ(employees[1]["last_changed"], "05/14/26");
}

// A text that fills its field without a terminating zero is the whole
// field and no more.
TEST_F(ExportTest, FieldWithoutTerminatorIsBoundedByItsSize) {
  std::string bytes = readFileBytes("employee.dat");
  bytes.replace(190 + 28, 60, std::string(60, 'N'));  // the second record's name
  writeFileBytes("employee.dat", bytes);
  const ToolRun run = tool({"export", "employees"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("\r\nDeli," + std::string(60, 'N') + ",1001,"), std::string::npos);
}

TEST_F(ExportTest, StoreElsewhereWithC) {
  ScratchDirectory elsewhere(ScratchDirectory::kMakeCurrent);
  EXPECT_EQ(tool({"-C", scratch->path(), "export", "employees"}).status, 0);
  const ToolRun run = tool({"--store", scratch->path(), "export", "schedule"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("Bakery,Lee,,Sunday"), std::string::npos);
  const ToolRun here = tool({"export", "employees"});
  EXPECT_EQ(here.status, 1);
  EXPECT_EQ(here.err, "payrota-tool: cannot read employee.dat: No such file or directory\n");
}

TEST_F(ExportTest, MissingOrUnreadableFiles) {
  ASSERT_EQ(std::remove("depart.dat"), 0);
  EXPECT_EQ(tool({"export", "departments"}).out,
            "name,sunday,monday,tuesday,wednesday,thursday,friday,saturday,week,payroll\r\n");
  EXPECT_EQ(tool({"export", "departments", "--format", "json"}).out, "[]\n");

  ASSERT_EQ(std::remove("employee.dat"), 0);
  for (const char* kind : {"employees", "hours", "schedule"}) {
    const ToolRun run = tool({"export", kind});
    EXPECT_EQ(run.status, 1) << kind;
    EXPECT_EQ(run.out, "") << kind;
    EXPECT_EQ(run.err, "payrota-tool: cannot read employee.dat: No such file or directory\n")
        << kind;
  }
  ASSERT_EQ(mkdir("employee.dat", 0700), 0);
  EXPECT_EQ(tool({"export", "employees"}).err,
            "payrota-tool: cannot read employee.dat: not a regular file\n");
  ASSERT_EQ(mkfifo("depart.dat", 0600), 0);  // must not wait for a writer
  EXPECT_EQ(tool({"export", "departments"}).err,
            "payrota-tool: cannot read depart.dat: not a regular file\n");

  const ToolRun noStore = tool({"-C", scratch->file("nowhere"), "export", "employees"});
  EXPECT_EQ(noStore.status, 1);
  EXPECT_EQ(noStore.err, "payrota-tool: cannot read the store " + scratch->file("nowhere") +
                             ": No such file or directory\n");
}

TEST_F(ExportTest, OutputFileIsReplacedWholeAndOwnerOnly) {
  ToolRun run = tool({"export", "employees", "--output", "staff.csv"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(readFileBytes("staff.csv"), tool({"export", "employees"}).out);
  EXPECT_EQ(fileMode("staff.csv"), 0600);

  writeFileBytes("hours.json", std::string(10000, '#'));
  ASSERT_EQ(chmod("hours.json", 0640), 0);
  EXPECT_EQ(tool({"export", "hours", "--format", "json", "--output", "hours.json"}).status, 0);
  EXPECT_EQ(readFileBytes("hours.json"), tool({"export", "hours", "--format", "json"}).out);
  EXPECT_EQ(fileMode("hours.json"), 0640);

  run = tool({"export", "employees", "--output", scratch->file("no/such/dir.csv")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(
      run.err.rfind("payrota-tool: cannot write " + scratch->file("no/such/dir.csv") + ": ", 0),
      0u);
  EXPECT_EQ(directoryEntries(),
            (std::vector<std::string>{"depart.dat", "employee.dat", "hours.json", "staff.csv"}));
}

// Whatever --output says, a data file of the store is never written.
TEST_F(ExportTest, OutputNeverOverwritesTheStoresDataFiles) {
  const std::string employees = readFileBytes("employee.dat");
  const std::string departments = readFileBytes("depart.dat");
  ASSERT_EQ(symlink("employee.dat", "link.csv"), 0);
  ScratchDirectory elsewhere(ScratchDirectory::kMakeCurrent);
  const std::string store = scratch->path();
  for (const std::string& target :
       {store + "/employee.dat", store + "/depart.dat", store + "/!", store + "/!!!",
        store + "/records.journal", store + "/depart.dat.tmp", store + "/link.csv",
        store + "/../" + store.substr(store.rfind('/') + 1) + "/!!"}) {
    const ToolRun run = tool({"-C", store, "export", "hours", "--output", target});
    EXPECT_EQ(run.status, 2) << target;
    EXPECT_EQ(run.err, "payrota-tool: --output " + target +
                           " is a data file of the store; it is never written\n");
  }
  EXPECT_EQ(readFileBytes(store + "/employee.dat"), employees);
  EXPECT_EQ(readFileBytes(store + "/depart.dat"), departments);
  EXPECT_EQ(directoryEntries(store),
            (std::vector<std::string>{"depart.dat", "employee.dat", "link.csv"}));
}

}  // namespace
