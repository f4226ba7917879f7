// The balance family's statements: one payer's sums over the movements of rozrachunek_rap_v under a
// condition (the inner select), the summary statement that puts the opening balance and the
// period's movements of every payer into one row (per currency when asked), the payer counts of
// the progress window; and the name slicer of the rows.
#include "frame/printout_helpers.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "receivables/saldo_rozliczen.h"

namespace kv::salda {

// Per currency, a settlement with a missing, empty or base symbol counts with its base amount and
// any other with its currency amount. The test must stay the same as in Symbol, or amounts would
// land in the wrong currency's group. The case is parenthesised because KwotyRuchu puts a minus or
// abs() around it.
std::string KwotaRuchu(const OpcjeZapytaniaSalda& o) {
  if (!o.walutowe) return "wartosc_brutto";
  return "(case when isnull(A.sym_wal,'')='' or A.sym_wal='" + PodwojApostrofy(o.walutaBazowa) +
         "' then A.wartosc_brutto else A.wartosc_brutto_wal end)";
}

namespace {

// The settlement's currency with the base currency as one symbol: a missing, an empty and the base
// symbol form one group.
std::string Symbol(const OpcjeZapytaniaSalda& o) {
  // SelectWewnetrzny puts this text both in the select list and in the group by, where the two
  // must match for the database to accept the grouped select.
  const std::string b = PodwojApostrofy(o.walutaBazowa);
  return "case when isnull(A.sym_wal,'')='' or A.sym_wal='" + b + "' then '" + b + "' else A.sym_wal end";
}

}  // namespace

// Any value other than 2 gives the sales side, so a caller that wants both sides must pass its own
// blank condition. The text opens with " and" because it is appended straight after the payer
// join.
std::string WarunekStrony(std::uint8_t odbiorcaDostawca) {
  return odbiorcaDostawca == 2 ? " and A.TYP_DOKUM_HANDL = 'zakup'" : " and A.TYP_DOKUM_HANDL = 'sprzedaz'";
}

std::string WalutaBazowa() {
  const std::string b = kelda::GLO.WAL_BAZOWA.clip();
  // A blank global falls back to PLN, so the currency comparisons have a real symbol to work with.
  return utf8::Clip(b).find_first_not_of(' ') == std::string_view::npos ? std::string("PLN") : b;
}

// The pieces of one payer kind depend on each other: every column used in nazwa, adres and id has
// to appear in grupowanie, since SelectWewnetrzny selects them beside sums. The table aliases k, p
// and u are fixed inside these texts.
KolumnyPlatnika KolumnyPlatnikaSalda(const OpcjeZapytaniaSalda& o) {
  KolumnyPlatnika k;
  switch (o.platnik) {
    case Platnik::Kontrahent:
      k.tabela = "kontrahent k";
      k.zlaczenie = "A.typ_platnika= 'k' and A.id_platnika=k.id_kontrahenta";
      k.nazwa = "case when isnull(k.nazwa_pelna,'')<>'' then k.nazwa_pelna else isnull(k.nazwa,'') end";
      if (o.identyfikatorWNazwie)
        k.nazwa += " +', '+case when k.platnik_vat=1 then 'N:'+isnull(k.NIP,'') else 'P:'+isnull(k.PESEL,'') end";
      // Each part goes through isnull because joining a NULL with + would make the whole address
      // NULL.
      k.adres = "isnull(k.KOD_POCZTOWY,'')+' '+isnull(k.MIEJSCOWOSC,'')+' '+isnull(k.ULICA_LOKAL,'')";
      k.id = "k.id_kontrahenta";
      k.grupowanie = "k.nazwa_pelna,k.nazwa,k.kod_pocztowy,k.miejscowosc,k.ulica_lokal,k.id_kontrahenta";
      // Needed as soon as the name shows the NIP or PESEL; without these columns the grouped
      // select would be refused.
      if (o.identyfikatorWNazwie) k.grupowanie += ",k.PLATNIK_VAT,k.NIP,k.pesel";
      break;
    case Platnik::Pracownik:
      k.tabela = "pracownik p";
      k.zlaczenie = "A.typ_platnika= 'p' and A.id_platnika=p.id_pracownika";
      k.nazwa = "isnull(p.nazwisko,'')+' '+isnull(p.imie_1,'')";
      k.adres = "isnull(p.pesel,'')";
      k.id = "p.id_pracownika";
      k.grupowanie = "p.nazwisko,p.imie_1,p.pesel,p.id_pracownika";
      break;
    case Platnik::Urzad:
      k.tabela = "urzedy u";
      k.zlaczenie = "A.typ_platnika= 'u' and A.id_platnika=u.id_urzedu";
      k.nazwa = "isnull(u.nazwa,'')";
      k.adres = "isnull(u.KOD_POCZTOWY,'')+' '+isnull(u.MIEJSCOWOSC,'')+' '+isnull(u.ULICA_LOKAL,'')";
      k.id = "u.id_urzedu";
      k.grupowanie = "u.nazwa,u.kod_pocztowy,u.miejscowosc,u.ulica_lokal,u.id_urzedu";
      break;
  }
  return k;
}

// Four columns in a fixed order: purchase documents, sales documents, purchase payments, sales
// payments. A movement fills at most one and leaves 0 in the others. Purchases change sign, so a
// purchase document of -100 gives DOKUM_ZAKUP 100; a sales payment of -40 with ZNAK_SUM 1 gives
// 40. With sumy false the values stay per movement, as the insert needs.
std::string KwotyRuchu(std::string_view kwota, std::string_view przyrostek, bool sumy) {
  const std::string k(kwota), p(przyrostek);
  const auto pole = [&](const std::string& wyrazenie, const char* nazwa) {
    return " " + (sumy ? "sum(" + wyrazenie + ")" : wyrazenie) + " " + nazwa + p;
  };
  return pole("case when typ_dok = 'h' and TYP_DOKUM_HANDL = 'zakup' then -" + k + " else 0 end", "DOKUM_ZAKUP") +
         "," + pole("case when typ_dok = 'h' and TYP_DOKUM_HANDL = 'sprzedaz' then " + k + " else 0 end", "DOKUM_SPRZE") +
         "," +
         pole("case when typ_dok = 'f' and TYP_DOKUM_HANDL = 'zakup' then ZNAK_SUM*(-" + k + ") else 0 end",
              "ZAPLACONO_ZAKUP") +
         "," +
         pole("case when typ_dok = 'f' and TYP_DOKUM_HANDL = 'sprzedaz' then ZNAK_SUM*abs(" + k + ") else 0 end",
              "ZAPLACONO_SPRZE");
}

std::string SelectWewnetrzny(const OpcjeZapytaniaSalda& o, std::string_view warunek) {
  const KolumnyPlatnika k = KolumnyPlatnikaSalda(o);
  std::string s = " select " + k.nazwa + " nazwa_k, " + k.adres + " adres_k, " + k.id + " id_k," +
                  KwotyRuchu(KwotaRuchu(o), "", true);
  if (o.walutowe) s += ", " + Symbol(o) + " sym_wal";
  if (o.walutowe && o.sumyBazowe) s += "," + KwotyRuchu("wartosc_brutto", "_WB", true);
  // The condition is joined with a bare AND, so one with an OR at its top level must bring its own
  // parentheses, or it would escape the payer join.
  s += " from rozrachunek_rap_v A, " + k.tabela + " where " + k.zlaczenie + o.warunekStrony + " AND " +
       std::string(warunek) + " group by ";
  if (o.walutowe) s += Symbol(o) + ", ";
  s += "A.id_platnika," + k.grupowanie;
  return s;
}

// Rows are read by position: P4 and P5 opening balances, P6 and P7 documents, P8 and P9 payments,
// P10 the symbol, P11 and P12 the opening balances in base currency. New columns belong at the
// end.
std::string ZapytanieSalda(const OpcjeZapytaniaSalda& o, const WarunkiSalda& w) {
  const bool bazowe = o.walutowe && o.sumyBazowe;
  const std::string symbol = o.walutowe ? ", x.sym_wal" : "";
  std::string s =
      " select y.nazwa_k, y.adres_k, y.id_k, sum(saldo_zakup_dn) saldo_zakup_dn_suma,"
      " sum(saldo_sprze_dn) saldo_sprze_dn_suma, sum(dok_zak) d_zakup, sum(dok_sprz) d_sprzedaz,"
      " sum(zpl_zak) r_zakup, sum(zpl_sprz) r_sprzedaz";
  if (o.walutowe)
    s += ", case when y.sym_wal is null OR y.sym_wal = '' then '" + PodwojApostrofy(o.walutaBazowa) +
         "' else y.sym_wal end SYMBOL_WAL";
  if (bazowe) s += ", sum(saldo_zakup_dn_wb) saldo_zakup_dn_wb_suma, sum(saldo_sprze_dn_wb) saldo_sprze_dn_wb_suma";
  // Each half fills its own columns and puts 0 in the other's, so the outer sums merge them and a
  // payer found in only one half still gets a row. Opening documents of 500 with 200 paid give 300
  // here. Both halves must list their columns in the same order, because a union matches by
  // position.
  s += " from ( select x.id_k, x.nazwa_k, x.adres_k, 0 dok_zak, 0 dok_sprz, 0 zpl_zak, 0 zpl_sprz,"
       " x.DOKUM_ZAKUP -x.ZAPLACONO_ZAKUP saldo_zakup_dn, x.DOKUM_SPRZE -x.ZAPLACONO_SPRZE saldo_sprze_dn" +
       symbol;
  if (bazowe)
    s += ", x.DOKUM_ZAKUP_WB -x.ZAPLACONO_ZAKUP_WB saldo_zakup_dn_wb, x.DOKUM_SPRZE_WB -x.ZAPLACONO_SPRZE_WB "
         "saldo_sprze_dn_wb";
  s += " from ( " + SelectWewnetrzny(o, w.bilansOtwarcia) + " ) x" +
       " union all ( select x.id_k, x.nazwa_k, x.adres_k, x.DOKUM_ZAKUP dok_zak, x.DOKUM_SPRZE dok_sprz,"
       " x.ZAPLACONO_ZAKUP zpl_zak, x.ZAPLACONO_SPRZE zpl_sprz, 0 saldo_zakup_dn, 0 saldo_sprze_dn" +
       symbol;
  if (bazowe) s += ", 0 saldo_zakup_dn_wb, 0 saldo_sprze_dn_wb";
  s += " from (" + SelectWewnetrzny(o, w.obroty) + " ) x ) ) y group by ";
  if (o.walutowe) s += "y.sym_wal, ";
  s += "y.id_k, y.nazwa_k, y.adres_k order by ";
  if (o.walutowe && !o.wgPlatnika) s += "SYMBOL_WAL, ";
  // The id separates payers of the same name. With wgPlatnika the symbol comes last, keeping one
  // payer's currencies together; DrukujWalutami closes a block whenever the id changes.
  s += "y.nazwa_k, y.id_k";
  if (o.walutowe && o.wgPlatnika) s += ", SYMBOL_WAL";
  return s;
}

SaldaKoncowe LiczSaldaKoncowe(const Decimal& P4, const Decimal& P5, const Decimal& P6, const Decimal& P7,
                              const Decimal& P8, const Decimal& P9) {
  // Opening balance plus documents less payments, purchases first: 300 opening, 100 of documents
  // and 50 paid close at 350.
  return {P6 + P4 - P8, P7 + P5 - P9};
}

// With one side chosen, an amount on the other side does not keep the row from counting as zero.
bool SaldoZerowe(const SaldaKoncowe& s, std::uint8_t strona) {
  if (strona == 1) return s.sprzedaz.isZero();
  if (strona == 2) return s.zakup.isZero();
  return s.saldo().isZero();
}

// F follows a bare " and ", so it must not be empty, and it can refer to the settlement as A.
std::string ZapytanieLiczbyPlatnikow(Platnik platnik, std::string_view F) {
  OpcjeZapytaniaSalda o;
  o.platnik = platnik;
  const KolumnyPlatnika k = KolumnyPlatnikaSalda(o);
  // Each payer of the table with a settlement that matches: found by the payer's own settlements
  // (the index by payer), not by reading every settlement.
  return "select count(*) from " + k.tabela + " where exists (select 1 from rozrachunek_v A where " + k.zlaczenie +
         " and " + std::string(F) + ")";
}

std::string ZapytanieUsunieciaTransakcji(double uzytkownik) {
  return "delete T_RAP_SALDO_TRANSAKCJE where ID_UZYTKOWNIKA = " + RealToText(uzytkownik);
}

// The column list and the select match by position, so the _WB amounts stand between TYP_DOK and
// OPIS_POZYCJI in both. The opening balances are stored as 0. SYM_WAL is stored as found, NULL
// included.
std::string ZapytanieWstawieniaTransakcji(const OpcjeZapytaniaSalda& o, std::string_view obroty, double uzytkownik) {
  const KolumnyPlatnika k = KolumnyPlatnikaSalda(o);
  std::string s =
      " insert into T_RAP_SALDO_TRANSAKCJE ( ID_UZYTKOWNIKA, NAZWA_KONTRAHENTA, ADRES_KONTRAHENTA, ID_KONTRAHENTA,"
      " SALDO_ZAKUP_DN_SUMA, SALDO_SPRZE_DN_SUMA, DOKUM_ZAKUP, DOKUM_SPRZE, ZAPLACONO_ZAKUP, ZAPLACONO_SPRZE, NUMER,"
      " DATA_WYSTAWIENIA, SYM_WAL, TYP_DOK,";
  if (o.walutowe) s += " DOKUM_ZAKUP_WB, DOKUM_SPRZE_WB, ZAPLACONO_ZAKUP_WB, ZAPLACONO_SPRZE_WB,";
  s += " OPIS_POZYCJI ) select " + RealToText(uzytkownik) + ", " + k.nazwa + ", " + k.adres + ", " + k.id + "," +
       " 0 saldo_zakup_dn_suma, 0 saldo_sprze_dn_suma," + KwotyRuchu(KwotaRuchu(o), "", false) + "," +
       " A.numer, A.data_wystawienia, A.sym_wal, A.typ_dok,";
  if (o.walutowe) s += KwotyRuchu("wartosc_brutto", "_WB", false) + ",";
  s += " A.opis_pozycji from rozrachunek_rap_v A, " + k.tabela + " where " + k.zlaczenie + o.warunekStrony +
       " and " + std::string(obroty) + " order by " + k.id + ", A.data_wystawienia, A.typ_dok desc";
  return s;
}

// For base PLN, "PLN" also takes rows with an empty or NULL symbol, while "EUR" takes its own
// only. The parentheses keep the OR from reaching past the user and contractor conditions it is
// appended to.
std::string WarunekWalutyTransakcji(std::string_view symbol, std::string_view walutaBazowa) {
  const std::string sym(utf8::Clip(symbol)), b = PodwojApostrofy(sym);
  if (sym.empty() || sym == utf8::Clip(walutaBazowa))
    return " and (sym_wal = '" + b + "' or sym_wal = '' or sym_wal is NULL) ";
  return " and sym_wal = '" + b + "' ";
}

// The _WB columns are filled only by a per-currency insert, so bazowe needs one before it. The id
// goes in unquoted and must be a number's text. On one day typ_dok desc puts documents ('h')
// before payments ('f').
std::string ZapytanieTransakcji(double uzytkownik, std::string_view idKontrahenta, bool bazowe,
                                std::string_view warunekWaluty) {
  const std::string wb = bazowe ? "_WB" : "";
  return " select NAZWA_KONTRAHENTA, ADRES_KONTRAHENTA, ID_KONTRAHENTA, SALDO_ZAKUP_DN_SUMA, SALDO_SPRZE_DN_SUMA,"
         " DOKUM_ZAKUP" + wb + ", DOKUM_SPRZE" + wb + ", ZAPLACONO_ZAKUP" + wb + ", ZAPLACONO_SPRZE" + wb +
         ", NUMER, DATA_WYSTAWIENIA, SYM_WAL, TYP_DOK, OPIS_POZYCJI from T_RAP_SALDO_TRANSAKCJE"
         " where ID_UZYTKOWNIKA = " + RealToText(uzytkownik) + "   and ID_KONTRAHENTA = " + std::string(idKontrahenta) +
         std::string(warunekWaluty) + " order by data_wystawienia, typ_dok desc, NUMER";
}

std::int32_t ZawinTekst(std::string_view tekst, std::int32_t szerokosc, std::int32_t start, std::string& wycinek) {
  wycinek.clear();
  if (szerokosc < 1 || start < 0) return 0;
  const std::size_t w = static_cast<std::size_t>(szerokosc), s = static_cast<std::size_t>(start);
  // One character more than the width shows whether the text goes on, and lets a blank right after
  // a full-width word end the slice.
  std::string_view kawalek = utf8::Sub(tekst, s, w + 1);
  std::int32_t dalej = start + szerokosc;
  if (utf8::Length(kawalek) == w + 1) {
    // From the slice's last character back to its second: the slice ends before the first blank.
    bool odstep = false;
    // "Alfa Beta Gamma" at width 10 gives "Alfa Beta" and 9, the blank itself, so the next slice
    // opens with that blank. The search stops at the second character for this reason: cutting at
    // a leading blank would return an empty slice and the same start again.
    for (std::size_t j = w + 1; j >= 2; --j) {
      if (utf8::Sub(kawalek, j - 1, 1) == " ") {
        kawalek = utf8::Left(kawalek, j - 1);
        dalej = start + static_cast<std::int32_t>(j) - 1;
        odstep = true;
        break;
      }
    }
    if (!odstep) kawalek = utf8::Left(kawalek, w);
  }
  wycinek = std::string(kawalek);
  const std::string_view reszta = utf8::Sub(tekst, static_cast<std::size_t>(dalej), w + 1);
  // 0 means no further slice, so trailing blanks do not produce an empty row; a real next start is
  // at least 1.
  return reszta.find_first_not_of(' ') == std::string_view::npos ? 0 : dalej;
}

// A CR LF pair becomes one blank and a lone LF vanishes. Going byte by byte is sound in UTF-8,
// where neither value occurs inside a longer character.
std::string OczyscNazwe(std::string_view nazwa) {
  std::string out;
  out.reserve(nazwa.size());
  for (char c : nazwa) {
    if (c == '\n') continue;
    out += c == '\r' ? ' ' : c;
  }
  return std::string(utf8::Clip(out));
}

}  // namespace kv::salda
