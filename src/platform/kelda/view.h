#pragma once
// Views over the imported tables: a primary table with joined tables, a key order, a filter in the
// runtime's expression syntax (filter.h) and an additional SQL condition. Reading fills the calling
// thread's record buffers of every table of the view.
//
//   using namespace kv::kelda;
//   BindScope scope;
//   double id = 12;
//   BIND("id_dok_handl", &id);
//   View v("DOKUMENT_HANDLOWY_RAP");
//   v.OuterJoin("KONTRAHENT", "KON:ID_KONTRAHENTA = DOKHRAP:ID_KONTRAHENTA");
//   v.SetFilter("DOKHRAP:ID_DOKUMENTU_HANDLOWEGO = id_dok_handl");
//   v.Send("QUICKSCAN=on");
//   if (v.Open() == 0 && v.Set() == 0)
//     while (v.Next() == 0) ... DOKHRAP.NUMER, KON.NAZWA_PELNA ...
//
// In SQL the primary table is `A`, the joined ones `B`, `C` ... in the order they were joined,
// the aliases that additional SQL conditions name ("+ A.ZABLOKOWANY = 0"). A joined table without
// a matching row (outer join) leaves its buffer cleared. Answers and errors as the file managers'
// (file_manager.h); a filter, order or join that cannot be translated fails Open and Set with 801
// and the reason in ERROR(), reported to the primary table's error manager: nothing is dropped.
// Bound names and globals are read when reading starts (Open, Set, Records).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kelda/file_manager.h"
#include "platform/kelda/scan.h"

namespace kv::kelda {

class View {
 public:
  // The primary table, view or alias by its name ("DOKUMENT_HANDLOWY_RAP") or its record type.
  explicit View(std::string_view table);
  template <class R>
  static View Of() {
    return View(TableFor<R>().name);
  }

  // Joins a table on a condition over the fields of the view's tables, in the filter's syntax
  // ("KON3:ID_KONTRAHENTA = KON:ID_PLATNIKA"). An outer join keeps the rows without a match.
  View& InnerJoin(std::string_view table, std::string_view on);
  View& OuterJoin(std::string_view table, std::string_view on);

  // The order: a key of the primary table, or fields ("+KON:NAZWA, -KON:NIP"; "-" descending).
  // Without one, the primary key. Either way the rows end in primary key order.
  void SetOrder(std::string_view order);
  void SetOrder(const Key& key);
  // The filter (PROP:Filter); "" for none.
  void SetFilter(std::string_view filter);
  // An SQL condition over the aliases A, B ... (PROP:SQLFilter): with a leading "+" it is added to
  // the filter with AND, without it takes the filter's place.
  void SetSqlFilter(std::string_view sql);
  // Driver strings: "QUICKSCAN=on" and "QUICKSCAN=off" (a reading hint, taken and kept); any other
  // is an error.
  int Send(std::string_view driverString);
  bool quickScan() const { return quickScan_; }

  int Open();
  int Close();
  bool IsOpen() const { return open_; }
  // Starts reading at the beginning (Next) or the end (Previous) of the order, with the filter's
  // current values.
  int Set();
  int Next();
  int Previous();
  // Reading starts at a position in the order: Next gives the first row at or after the values of
  // the leading order parts (after them when the position is not inclusive), Previous the last row
  // at or before them. The values come from LastPosition or BufferPosition, or are the first parts'
  // values of a locator.
  int SetAt(Position position);
  // The order values of the last row read (every part, the primary key at the end).
  const std::optional<Position>& LastPosition() const { return scan_.last(); }
  // The order values the record buffers hold now (the buffers' row): every part of the order.
  std::optional<Position> BufferPosition();
  // The statement of every row the view lets through, in its order and from its start, with its
  // bound values in `params`; "" (with the error status set) when the view cannot be built.
  std::string Statement(std::vector<db::Param>& params);
  // The number of rows the filter lets through (-1 with the error status set on failure). A
  // reading in progress goes on where it was.
  long long Records();

  // The view's first table (nullptr when its name is unknown).
  const TableDef* Primary() const { return PrimaryTable(); }

  // The statement of the last reading (with `?` for the bound values), for tests and browses.
  const std::string& Sql() const { return lastSql_; }

 private:
  struct JoinSpec {
    std::string table;
    std::string on;
    bool outer;
  };
  std::string primary_;
  std::vector<JoinSpec> joins_;
  std::string order_;
  std::optional<Key> orderKey_;
  std::string filter_;
  std::string sqlFilter_;
  bool quickScan_ = false;
  bool open_ = false;
  bool startPending_ = false;
  std::optional<Position> startAt_;  // where SetAt put the reading
  bool pastEnd_ = false;
  Scan scan_;
  std::string lastSql_;

  const TableDef* PrimaryTable() const;
  std::shared_ptr<db::Connection> Connection();  // error 90 reported when there is none
  int Fail(int code, const std::string& message);
  int DriverFail(const std::exception& e);
  bool Build(Scan& scan);  // members, order and condition; false with the error status set
  int Read(int direction);
};

}  // namespace kv::kelda
