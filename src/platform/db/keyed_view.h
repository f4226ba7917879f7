#pragma once
// A view read by its key: the virtual table module `kv_keyed_view`.
//
//   CREATE VIRTUAL TABLE T USING kv_keyed_view(VIEW, KEY)
//
// gives the rows of the view VIEW with its columns and their declared types. A statement that
// gives T's column KEY a value (`T.KEY = 5`, or a join `... on T.KEY = a.ID` read after a) gets
// only the rows of that key, computed by `SELECT * FROM VIEW WHERE KEY = ?`: SQLite takes that
// condition down into VIEW's grouping, so the cost is that of the key's own rows. Without such a
// condition T reads the whole view.
//
// SQLite cannot take a join's condition into a view that groups, or into a UNION ALL of views
// read beside other tables: such a view is computed whole for every statement that joins it. A
// view that the statements join by a key (the VAT entries by trade document) is therefore made of
// the computing view, the virtual table over it, and a plain view over the virtual table under the
// name the statements use (db/README.md).
struct sqlite3;

namespace kv::db {

// Registers the module on a handle; false when SQLite refused it.
bool RegisterKeyedViewModule(sqlite3* db);

}  // namespace kv::db
