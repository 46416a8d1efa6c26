// Kills a saving process at random moments and checks that every record
// file is always one whole save: `make stress` runs it with 1,000 kills on
// a store of 20,000 employees; the tests run a short version.
//
//   save_kill_stress [--kills N] [--employees N] [--seed N]
//
// In a fresh directory under TMPDIR it builds two versions of a store (the
// second with other hours and rates and one more employee and department,
// so that every save changes both files) and the byte images each
// version's files must have. A forked saver process then saves the two
// versions in turn, for ever, telling each save's result through a pipe;
// it is killed with SIGKILL after a random delay of up to two saves. After
// every kill the harness does what a start does (finishInterruptedSave);
// then each record file must be exactly one of its two images, both of the
// same version, the journal gone, only temporaries besides them, and
// nothing else in the directory. At the end one more save must give the
// expected files and leave nothing else.
//
// Prints the kills, the kills that hit a save under way (a temporary or
// the journal was left), those that left the journal standing, torn files,
// pairs of two different saves, the most temporaries seen, failed saves
// and the time; the exit status is 0 only when nothing was torn, mixed or
// failed and at least one kill hit a save.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "base/atomic_file.h"
#include "store/lists.h"
#include "store/record_files.h"
#include "store/save_journal.h"
#include "store/text_field.h"

namespace {

constexpr int kDepartments = 40;

struct Settings {
  int kills = 1000;
  int employees = 20000;
  unsigned seed = 0;
  bool seedGiven = false;
};

// One version of the store: its two lists and the bytes their files hold.
struct StoreVersion {
  EmployeeRecord* employees = nullptr;
  DepartmentRecord* departments = nullptr;
  std::string employeeBytes;
  std::string departmentBytes;
};

struct Tally {
  int kills = 0;
  int killsDuringASave = 0;
  int killsWithTheJournal = 0;
  int tornFiles = 0;
  int mixedPairs = 0;
  int recoveriesFailed = 0;
  int strayFiles = 0;
  int mostTemporaries = 0;
  long savesDone = 0;
  long savesFailed = 0;
};

bool parseSettings(int argc, char** argv, Settings* settings) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (hasValue && std::strcmp(argv[i], "--kills") == 0) {
      settings->kills = std::atoi(argv[++i]);
    } else if (hasValue && std::strcmp(argv[i], "--employees") == 0) {
      settings->employees = std::atoi(argv[++i]);
    } else if (hasValue && std::strcmp(argv[i], "--seed") == 0) {
      settings->seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
      settings->seedGiven = true;
    } else {
      std::fprintf(stderr, "usage: save_kill_stress [--kills N] [--employees N] [--seed N]\n");
      return false;
    }
  }
  return settings->kills > 0 && settings->employees > 0;
}

// Builds one version in list order (department, then name); `variant`
// changes the numbers and adds one record to each list.
StoreVersion buildVersion(int employees, int variant) {
  currentEmployee = nullptr;
  currentDepartment = nullptr;
  const int perDepartment = (employees + kDepartments - 1) / kDepartments;
  for (int i = 0; i < employees + variant; ++i) {
    auto* r = new EmployeeRecord();
    const int department = i < employees ? i / perDepartment : kDepartments - 1;
    std::snprintf(r->department, sizeof r->department, "Department %02d", department % 100);
    std::snprintf(r->name, sizeof r->name, "Employee %06d", i);
    std::snprintf(r->payrollNumber, sizeof r->payrollNumber, "%08d", i % 100000000);
    r->baseRate = 9.5f + static_cast<float>((i + variant * 7) % 50) / 4;
    r->regularHours = static_cast<float>((i + variant * 3) % 41);
    r->overtimeHours = static_cast<float>(variant * (i % 9));
    r->employment = (i + variant) % 3 == 0 ? 'P' : 'F';
    setField(r->lastChanged, variant ? "05/14/26" : "05/07/26");
    for (int d = 1; d <= 5; ++d)
      r->schedule[d] = ShiftTime{static_cast<int16_t>(8 + (i + variant) % 3), 0, 17, 30};
    appendEmployee(r);
  }
  for (int i = 0; i < kDepartments + variant; ++i) {
    auto* d = new DepartmentRecord();
    std::snprintf(d->name, sizeof d->name, "Department %02d", i % 100);
    d->payroll = static_cast<float>(1000 * (i + 1) + variant * 17);
    for (int day = 0; day < 7; ++day) d->dayHours[day] = static_cast<float>(day * 8 + variant);
    appendDepartment(d);
  }
  StoreVersion version;
  rewindEmployees();
  rewindDepartments();
  version.employees = currentEmployee;
  version.departments = currentDepartment;
  uint8_t bytes[kEmployeeRecordSize];
  for (EmployeeRecord* r = version.employees; r; r = r->next) {
    encodeEmployee(*r, bytes);
    version.employeeBytes.append(reinterpret_cast<char*>(bytes), kEmployeeRecordSize);
  }
  for (DepartmentRecord* d = version.departments; d; d = d->next) {
    encodeDepartment(*d, bytes);
    version.departmentBytes.append(reinterpret_cast<char*>(bytes), kDepartmentRecordSize);
  }
  return version;
}

bool save(const StoreVersion& version) {
  currentEmployee = version.employees;
  currentDepartment = version.departments;
  return saveRecords();
}

void release(StoreVersion& version) {
  currentEmployee = version.employees;
  discardEmployees();
  currentDepartment = version.departments;
  releaseDepartments();
}

std::string fileBytes(const char* name) {
  std::string bytes;
  std::FILE* file = std::fopen(name, "rb");
  if (!file) return bytes;
  char buffer[64 * 1024];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    bytes.append(buffer, got);
  std::fclose(file);
  return bytes;
}

// The saver: both versions in turn, from `first` on, until it is killed.
[[noreturn]] void runSaver(const StoreVersion* versions, int first, int resultFd) {
  for (int v = first;; v = 1 - v) {
    const char result = save(versions[v]) ? '+' : '!';
    if (::write(resultFd, &result, 1) != 1) _exit(1);
  }
}

bool isTemporary(const std::string& name) {
  for (const char* file : {kEmployeeFile, kDepartmentFile, kSaveJournal})
    if (name == std::string(file) + kTemporarySuffix) return true;
  return false;
}

// Checks the directory after a kill: what the kill left, then the pair as
// the next start finds it.
void inspect(const StoreVersion* versions, Tally* tally) {
  int temporaries = 0;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    if (isTemporary(entry.path().filename().string())) ++temporaries;
  const bool journal = std::filesystem::exists(kSaveJournal);
  if (temporaries > 0 || journal) ++tally->killsDuringASave;
  if (journal) ++tally->killsWithTheJournal;
  if (temporaries > tally->mostTemporaries) tally->mostTemporaries = temporaries;

  SaveFailure failure;
  if (!finishInterruptedSave(&failure)) ++tally->recoveriesFailed;
  const std::string employees = fileBytes(kEmployeeFile);
  const std::string departments = fileBytes(kDepartmentFile);
  int employeeVersion = -1, departmentVersion = -1;
  for (int v = 0; v < 2; ++v) {
    if (employees == versions[v].employeeBytes) employeeVersion = v;
    if (departments == versions[v].departmentBytes) departmentVersion = v;
  }
  if (employeeVersion < 0) ++tally->tornFiles;
  if (departmentVersion < 0) ++tally->tornFiles;
  if (employeeVersion >= 0 && departmentVersion >= 0 && employeeVersion != departmentVersion)
    ++tally->mixedPairs;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name != kEmployeeFile && name != kDepartmentFile && !isTemporary(name)) ++tally->strayFiles;
  }
}

// One round: start the saver, kill it after delay, reap it, count its
// saves, inspect what it left.
bool killOnce(const StoreVersion* versions, int first, std::chrono::nanoseconds delay,
              Tally* tally) {
  int results[2];
  if (::pipe(results) != 0) return false;
  std::fflush(nullptr);
  const pid_t saver = ::fork();
  if (saver < 0) return false;
  if (saver == 0) {
    ::close(results[0]);
    runSaver(versions, first, results[1]);
  }
  ::close(results[1]);
  std::this_thread::sleep_for(delay);
  ::kill(saver, SIGKILL);
  int status = 0;
  ::waitpid(saver, &status, 0);
  char buffer[256];
  for (ssize_t got; (got = ::read(results[0], buffer, sizeof buffer)) > 0;) {
    for (ssize_t i = 0; i < got; ++i) (buffer[i] == '+' ? tally->savesDone : tally->savesFailed)++;
  }
  ::close(results[0]);
  ++tally->kills;
  inspect(versions, tally);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!parseSettings(argc, argv, &settings)) return 2;
  if (!settings.seedGiven) settings.seed = std::random_device{}();

  std::string directory =
      (std::filesystem::temp_directory_path() / "payrota-stress-XXXXXX").string();
  if (!::mkdtemp(directory.data())) {
    std::perror("save_kill_stress: mkdtemp");
    return 2;
  }
  std::filesystem::current_path(directory);

  StoreVersion versions[2] = {buildVersion(settings.employees, 0),
                              buildVersion(settings.employees, 1)};
  // A few saves in this process: the store on disk, and how long a save of
  // both files takes.
  const auto timed = std::chrono::steady_clock::now();
  bool ok = save(versions[0]) && save(versions[1]) && save(versions[0]) && save(versions[1]);
  const auto oneSave = (std::chrono::steady_clock::now() - timed) / 4;
  std::printf("store: %d employees, %d departments; one save %.1f ms; seed %u\n",
              settings.employees, kDepartments,
              std::chrono::duration<double, std::milli>(oneSave).count(), settings.seed);

  std::mt19937 random(settings.seed);
  std::uniform_int_distribution<long long> delays(0, 2 * oneSave.count());
  Tally tally;
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; ok && i < settings.kills; ++i)
    ok = killOnce(versions, i % 2, std::chrono::nanoseconds(delays(random)), &tally);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  // The next save after all that works and leaves exactly its files.
  const bool finalSave = save(versions[1]) &&
                         fileBytes(kEmployeeFile) == versions[1].employeeBytes &&
                         fileBytes(kDepartmentFile) == versions[1].departmentBytes &&
                         std::distance(std::filesystem::directory_iterator("."),
                                       std::filesystem::directory_iterator()) == 2;

  std::printf("kills: %d (%d during a save, %d with the journal standing)\n", tally.kills,
              tally.killsDuringASave, tally.killsWithTheJournal);
  std::printf("torn files: %d\n", tally.tornFiles);
  std::printf("pairs of two saves: %d\n", tally.mixedPairs);
  std::printf("recoveries failed: %d\n", tally.recoveriesFailed);
  std::printf("leftover temporaries (max): %d\n", tally.mostTemporaries);
  std::printf("other files left: %d\n", tally.strayFiles);
  std::printf("saves completed: %ld, failed: %ld\n", tally.savesDone, tally.savesFailed);
  std::printf("final save: %s\n", finalSave ? "ok" : "FAILED");
  std::printf("time: %.1f s\n", seconds);

  const bool passed = ok && finalSave && tally.tornFiles == 0 && tally.mixedPairs == 0 &&
                      tally.recoveriesFailed == 0 && tally.strayFiles == 0 &&
                      tally.savesFailed == 0 && tally.killsDuringASave > 0;
  release(versions[0]);
  release(versions[1]);
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  if (passed) {
    std::filesystem::remove_all(directory);
  } else {
    std::printf("FAILED; the store is kept in %s\n", directory.c_str());
  }
  return passed ? 0 : 1;
}
