#pragma once
// What the statement tests of the history family share: the demo database, the rows a statement
// gives, and the launch context's conditions of warehouse 1 and user 1 in a form of the family.
#include <gtest/gtest.h>

#include <string>

#include "histories/historia_towarow.h"
#include "support/demo_database.h"

namespace kvtest {

class HistorieNaBazie : public DemoDatabase {
 protected:
  static long long Wiersze(const std::string& sql) {
    auto rs = Db().query(sql);
    long long n = 0;
    while (rs->next()) ++n;
    return n;
  }
  static kv::WarunkiHistorii Warunki(const kv::RodzajHistorii& rodzaj, kv::WejscieKontekstu we = {},
                                     const kv::PostacWarunkow& postac = kv::kWarunkiZestawienia) {
    if (we.magazyn == 0) we.magazyn = 1;
    we.uzytkownik = 1;
    kv::WarunkiHistorii w;
    EXPECT_EQ(kv::UstalWarunkiHistorii(rodzaj, we, w, postac), kv::WynikKontekstu::Dobrze);
    return w;
  }
};

}  // namespace kvtest
