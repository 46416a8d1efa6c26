// Linking, unlinking and positions in the employee list against a plain
// model of it: the records in list order in a vector, a new record placed
// by the walk of the ordering rule from the first record, step by step, on
// lists full of ties, in order or loaded out of order.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "store/compare_no_case.h"
#include "store/lists.h"
#include "tests/support/fixtures.h"
#include "tests/support/records.h"

namespace {

using ListPlacesTest = ConsoleTest;

// The walk that places a new record: past records while their department
// sorts before the new one's; then, within an equal department, past
// records while their name sorts before; the new record goes before the
// record the walk stops at, or after it when that one is the last and sorts
// before, or when it is equal. The cursor ends on that record.
std::size_t walkedPlace(const std::vector<EmployeeRecord*>& order, const EmployeeRecord& r,
                        EmployeeRecord** cursor) {
  std::size_t e = 0;
  const auto department = [&] { return compareNoCase(order[e]->department, r.department); };
  const auto name = [&] { return compareNoCase(order[e]->name, r.name); };
  const auto hasNext = [&] { return e + 1 < order.size(); };
  while (department() < 0 && hasNext()) ++e;
  *cursor = order[e];
  if (department() != 0) return e + (!hasNext() && department() < 0 ? 1 : 0);
  while (name() < 0 && department() == 0 && hasNext()) ++e;
  *cursor = order[e];
  return e + (department() > 0 || name() > 0 ? 0 : 1);
}

// Departments and names that fold to few keys, so that most new records tie
// with some record; the last of each fills its field without a terminator.
const char* const kDepartments[] = {"Deli",
                                    "DELI",
                                    "deli",
                                    "Meat",
                                    "MEAT",
                                    "Bakery",
                                    "Bakery ",
                                    "Zoo_",
                                    "zooa",
                                    "",
                                    "ABCDEFGHIJKLMNOPQRST"};
const char* const kNames[] = {
    "Ann", "ANN",  "ann", "Bob",
    "bob", "Carl", "",    "Long name filling all sixty bytes of its field, no zero!!!!"};

class RandomList {
 public:
  explicit RandomList(unsigned seed) : random_(seed) {}

  EmployeeRecord* newRecord() {
    auto* r = new EmployeeRecord();
    const char* department = kDepartments[pick(std::size(kDepartments))];
    const char* name = kNames[pick(std::size(kNames))];
    std::memcpy(r->department, department, std::min(std::strlen(department), sizeof r->department));
    std::memcpy(r->name, name, std::min(std::strlen(name), sizeof r->name));
    return r;
  }
  std::size_t pick(std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
  }

  // Appends after a random record, as a loader appending a file in any order.
  void append() {
    EmployeeRecord* r = newRecord();
    const std::size_t after = order_.empty() ? 0 : pick(order_.size());
    currentEmployee = order_.empty() ? nullptr : order_[after];
    appendEmployee(r);
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(order_.empty() ? 0 : after + 1), r);
    EXPECT_EQ(currentEmployee, r);
  }

  void link() {
    EmployeeRecord* r = newRecord();
    EmployeeRecord* expectedCursor = r;
    const std::size_t at = order_.empty() ? 0 : walkedPlace(order_, *r, &expectedCursor);
    if (!order_.empty()) currentEmployee = order_[pick(order_.size())];
    linkEmployeeInOrder(r);
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(at), r);
    EXPECT_EQ(currentEmployee, expectedCursor) << "cursor after linking at " << at;
  }

  void unlink() {
    if (order_.empty()) return;
    const std::size_t at = pick(order_.size());
    EmployeeRecord* expected = at > 0 ? order_[at - 1] : (order_.size() > 1 ? order_[1] : nullptr);
    currentEmployee = order_[at];
    unlinkCurrentEmployee();
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(at));
    EXPECT_EQ(currentEmployee, expected) << "cursor after unlinking " << at;
  }

  // The links, the first record and the positions agree with the model.
  void expectAsModelled() const {
    EmployeeRecord* saved = currentEmployee;
    rewindEmployees();
    EXPECT_EQ(currentEmployee, order_.empty() ? nullptr : order_.front());
    std::vector<EmployeeRecord*> linked;
    for (EmployeeRecord* r = currentEmployee; r; r = r->next) {
      EXPECT_EQ(r->prev, linked.empty() ? nullptr : linked.back());
      linked.push_back(r);
    }
    EXPECT_EQ(linked, order_);
    const int size = static_cast<int>(order_.size());
    for (int position : {-1, 0, size / 2, size - 1, size, size + 7}) {
      EmployeeRecord* expected =
          order_.empty() ? nullptr : order_[std::clamp(position, 0, size - 1)];
      EXPECT_EQ(employeeAt(position), expected) << "position " << position << " of " << size;
    }
    currentEmployee = saved;
  }

  std::size_t size() const { return order_.size(); }

 private:
  std::mt19937 random_;
  std::vector<EmployeeRecord*> order_;
};

TEST_F(ListPlacesTest, LinkingPlacesLikeTheWalkInListsBuiltInOrder) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    resetRecordStore();
    RandomList list(seed);
    for (int step = 0; step < 600 && !HasFailure(); ++step) {
      // Mostly adding, so the list grows past a few pages, with deletes.
      if (list.pick(4) == 0)
        list.unlink();
      else
        list.link();
      list.expectAsModelled();
    }
  }
}

TEST_F(ListPlacesTest, LinkingPlacesLikeTheWalkInListsLoadedOutOfOrder) {
  for (unsigned seed : {4u, 5u, 6u, 7u}) {
    SCOPED_TRACE(seed);
    resetRecordStore();
    RandomList list(seed);
    // Short lists out of order, which deletes often bring back into order
    // and appends out of it again.
    for (int step = 0; step < 800 && !HasFailure(); ++step) {
      const std::size_t choice = list.size() < 3 ? 0 : list.size() > 24 ? 9 : list.pick(10);
      if (choice < 3)
        list.append();
      else if (choice < 7)
        list.link();
      else
        list.unlink();
      list.expectAsModelled();
    }
  }
}

TEST_F(ListPlacesTest, ListsHeldBySeparateCursorsStaySeparate) {
  // Two lists at once, switched by setting the cursor, as a tool that
  // compares two versions of a store holds them.
  for (const char* name : {"A1", "A2", "A3"}) linkEmployeeInOrder(makeEmployee("D", name));
  EmployeeRecord* const listA = currentEmployee;
  currentEmployee = nullptr;
  for (const char* name : {"B2", "B1"}) linkEmployeeInOrder(makeEmployee("D", name));
  EmployeeRecord* const listB = currentEmployee;

  currentEmployee = listA;
  EXPECT_STREQ(employeeAt(1)->name, "A2");
  linkEmployeeInOrder(makeEmployee("D", "A0"));
  EXPECT_EQ(employeeOrder(), (std::vector<std::string>{"D/A0", "D/A1", "D/A2", "D/A3"}));
  currentEmployee = listB;
  rewindEmployees();
  EXPECT_STREQ(currentEmployee->name, "B1");
  unlinkCurrentEmployee();
  appendEmployee(makeEmployee("D", "B3"));
  EXPECT_EQ(employeeOrder(), (std::vector<std::string>{"D/B2", "D/B3"}));
  discardEmployees();
  currentEmployee = listA;
  EXPECT_EQ(employeeOrder().size(), 4u);
  discardEmployees();
}

}  // namespace
