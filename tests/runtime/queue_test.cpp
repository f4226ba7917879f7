/*
 * Checks the queue of records the runtime offers: a list of entries, a buffer with the same
 * fields, and a pointer to the current entry. The fields are set on the queue object itself; Add
 * and Put carry them from that buffer into the list, and Get carries an entry back. Positions
 * count from 1, and a pointer of 0 means that no entry is current. The tests follow the pointer,
 * the buffer and ERRORCODE through reads, changes, deletes and sorts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/queue.h"

namespace kv {
namespace {

struct Stawka {
  String<10> symbol;
  Dec<15, 2> netto;
  long long id = 0;
};

Decimal D(const char* s) { return *Decimal::Parse(s); }

// Sets the buffer and adds it row by row, so the buffer still holds the last row when the queue is
// returned. The net value is ten times the id: id 2 gives 20.00.
Queue<Stawka> Filled(std::initializer_list<std::pair<const char*, long long>> rows) {
  Queue<Stawka> q;
  for (auto [symbol, id] : rows) {
    q.symbol = symbol;
    q.id = id;
    q.netto = Decimal(id * 10);
    q.Add();
  }
  return q;
}

std::vector<std::string> Symbols(const Queue<Stawka>& q) {
  std::vector<std::string> out;
  for (const auto& e : q) out.push_back(e.symbol.str());
  return out;
}

TEST(Queue, AddGetPutDeleteByPosition) {
  Queue<Stawka> q = Filled({{"23", 1}, {"8", 2}, {"5", 3}});
  EXPECT_EQ(q.Records(), 3u);
  EXPECT_EQ(q.Pointer(), 3u);

  ASSERT_TRUE(q.Get(2));
  EXPECT_EQ(q.symbol, "8");
  EXPECT_EQ(q.Pointer(), 2u);
  // This changes the buffer alone: 20.00 + 0.005 is 20.005, held as 20.01. The entry in the list
  // follows with Put.
  q.netto += D("0.005");
  ASSERT_TRUE(q.Put());
  EXPECT_EQ(q.At(2).netto.toString(), "20.01");  // DECIMAL(15,2) rounds on assignment

  ASSERT_TRUE(q.Delete());
  EXPECT_EQ(Symbols(q), (std::vector<std::string>{"23", "5"}));
  EXPECT_EQ(q.Pointer(), 0u);
  EXPECT_FALSE(q.Put());  // nothing current after a delete
  EXPECT_EQ(ERRORCODE(), kErrEntryNotFound);

  q.symbol = "0";
  // With a position Add inserts there and moves the later entries down by one.
  q.Add(1);
  EXPECT_EQ(Symbols(q), (std::vector<std::string>{"0", "23", "5"}));
  EXPECT_EQ(ERRORCODE(), 0);
}

TEST(Queue, ReadsThatFindNothingKeepTheBuffer) {
  Queue<Stawka> q = Filled({{"23", 1}});
  q.symbol = "zw";
  q.id = 99;
  // With one entry, 0 lies before the first position and 2 just past the last.
  for (std::size_t pos : {0u, 2u, 1000u}) {
    EXPECT_FALSE(q.Get(pos)) << pos;
    EXPECT_EQ(ERRORCODE(), kErrEntryNotFound);
    EXPECT_EQ(q.symbol, "zw");
    EXPECT_EQ(q.id, 99);
  }
  EXPECT_FALSE(q.Get(By(&Stawka::symbol)));
  EXPECT_EQ(q.id, 99);
  Queue<Stawka> empty;
  EXPECT_FALSE(empty.Get(1));
  EXPECT_FALSE(empty.Delete());
}

TEST(Queue, KeyedReadComparesExactlyWithoutTrailingBlanks) {
  Queue<Stawka> q = Filled({{"23", 1}, {"zw", 2}, {"ZW", 3}, {"23", 4}});
  q.symbol = "zw  ";
  ASSERT_TRUE(q.Get(By(&Stawka::symbol)));
  EXPECT_EQ(q.id, 2);
  q.symbol = "23";
  // Both keys must match: the first "23" has id 1, so the read goes on to the fourth entry.
  q.id = 4;
  ASSERT_TRUE(q.Get(By(&Stawka::symbol), By(&Stawka::id)));
  EXPECT_EQ(q.Pointer(), 4u);
  q.symbol = "Zw";
  EXPECT_FALSE(q.Get(By(&Stawka::symbol)));
}

TEST(Queue, SortsByFieldsInPolishOrder) {
  Queue<Stawka> q = Filled({{"Łódź", 1}, {"Lublin", 2}, {"Zabrze", 3}, {"łomża", 4}, {"Ćmielów", 5},
                            {"Cieszyn", 6}, {"lublin", 7}});
  q.Sort(By(&Stawka::symbol));  // ó is a letter of its own, after o
  EXPECT_EQ(Symbols(q), (std::vector<std::string>{"Cieszyn", "Ćmielów", "lublin", "Lublin", "łomża", "Łódź",
                                                  "Zabrze"}));
  q.Sort(Descending(&Stawka::netto));
  EXPECT_EQ(q.At(1).id, 7);
  // Sorting moves the entries, so the pointer no longer names one.
  EXPECT_EQ(q.Pointer(), 0u);

  Queue<Stawka> two = Filled({{"b", 2}, {"a", 2}, {"b", 1}, {"a", 1}});
  two.Sort(By(&Stawka::id), Descending(&Stawka::symbol));
  std::vector<std::pair<long long, std::string>> got;
  for (const auto& e : two) got.emplace_back(e.id, e.symbol.str());
  EXPECT_EQ(got, (std::vector<std::pair<long long, std::string>>{{1, "b"}, {1, "a"}, {2, "b"}, {2, "a"}}));

  // Before this sort the order is 1b, 1a, 2b, 2a. By symbol alone the two "a" entries keep their
  // order, which puts id 1 ahead of id 2.
  two.Sort([](const Stawka& a, const Stawka& b) { return a.symbol.str() < b.symbol.str(); });
  EXPECT_EQ(two.At(1).symbol, "a");
  EXPECT_EQ(two.At(1).id, 1);  // stable: equal entries keep their order
}

TEST(Queue, SortedAddKeepsOrderAndFreeEmpties) {
  Queue<Stawka> q;
  for (const char* s : {"8", "23", "5", "0", "23"}) {
    q.symbol = s;
    // The id is the number of entries before the add, so the five get 0 to 4 and the second "23"
    // has 4. Symbols are compared as text, which places "23" before "5".
    q.id = static_cast<long long>(q.Records());
    q.Add(By(&Stawka::symbol));
  }
  EXPECT_EQ(Symbols(q), (std::vector<std::string>{"0", "23", "23", "5", "8"}));
  EXPECT_EQ(q.At(3).id, 4);  // after the equal entry already there
  q.Free();
  EXPECT_EQ(q.Records(), 0u);
  EXPECT_EQ(q.Pointer(), 0u);
  EXPECT_EQ(q.symbol, "23");  // the buffer stays
}

}  // namespace
}  // namespace kv
