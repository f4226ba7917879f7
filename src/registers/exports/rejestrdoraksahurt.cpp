// REJESTRDORAKSAHURT (report 36): the sales documents of the host's document list as accounting
// entries of the wholesale table (31 fields, 599 bytes a record) with a fixed chart of accounts:
// the receivable, the factoring transfer ("przelew HE"), the cost of sales, and the revenue and
// VAT of goods (730) and of services (701). The run: the file-name window RejestrDoRAKSA_PreHURT
// (proposing the file the exports wrote last when it is a table, else nothing), the information
// window while the table is written, the documents booked once it is in place, and the closing box
// "ORVANE: Informacja". The company's condition is always added to the list's filter.
#include "registers/exports/rejestrdoraksahurt.h"

#include <cstdio>
#include <memory>

#include "frame/report_registry.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/value.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/messages.h"
#include "registers/exports/eksportdowimera.h"
#include "registers/exports/plik_wymiany.h"
#include "registers/exports/rejestrdoraksa.h"
#include "registers/rejestr_vat.h"
#include "shared/run_data.h"

namespace kv {

namespace {

using kelda::GLO;
using runtime::DbfTable;

// The values are positions in the field list that PolaTabeliRAKSHurt() returns: t.Text, t.Date and
// t.Number take them, and the amount error looks up t.Fields()[pole]. The 31 names must keep the
// order of that list, since a field added on one side alone would shift all the later ones into
// wrong columns.
enum PoleHurt {
  KOD_DEKRET, NR_DOWODU, NR_DOKUM, KONTO_WN, KONTO_MA, DATA_TRANS, OPIS_TRANS, KWOTA, DATA_DOW, DATA_PLATN, NR_PIERW,
  ROZL_WN, ROZL_MA, KWOTA_WAL, KOD_WAL, DATA_PODAT, STAWKA_POD, TYP_TRANS, RODZ_TRANS, PODATEK, NAZW_SKR, NAZWA_FULL,
  KOD_MIASTO, ULICA_DOM, REGON, BANK, NR_RACH, NR_NIP, TEL_FAX, REPREZENT, UWAGI
};

// Text that does not parse counts as zero, so a bad amount raises no error here.
Decimal Kwota(const std::string& t) { return Decimal::Parse(t).value_or(Decimal()); }
DayNumber Dzien(const std::string& t) { return static_cast<DayNumber>(Value(t).toDouble()); }

// The contractor's code as a number of the receivable account; 0 when it is none or out of 1-9999.
int KodKontrahenta(const std::string& t) {
  const std::string k = BezKoncowychSpacji(t);
  // At most four digits reach stoi, so it can neither throw nor overflow. "0042" gives 42; "12A"
  // and "12345" give 0, and "0000" also ends as 0 and is treated as no code.
  if (k.empty() || k.size() > 4 || k.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(k);
}

}  // namespace

std::string FiltrRejestruDoRAKSAHurt(const std::string& filtr, const std::string& filtrSql, double firma) {
  // The result is spliced straight after StronaSprzedazy() in the query, so it has to read as a
  // continuation of a where clause.
  return FiltrEksportuDoWimera("ListaDH", filtr, filtrSql, 0, 0, 0, false) + " and a.id_firmy=" + RealToText(firma);
}

std::string ZapytanieRejestruDoRAKSAHurt(const std::string& filtr) {
  // The writer reads these columns by position, from 0 (the document's id) to 22
  // (FORMA_PLATNOSCI); a column inserted in the middle shifts every later r->text(n). The outer
  // join keeps documents that have no purchase value. Ordering by date and then id gives documents
  // of one day a fixed sequence, and with it their "#0001" numbers.
  return "select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER, a.DATA_WYSTAWIENIA, a.DATA_SPRZEDAZY, kon.NAZWA, kon.NIP, "
         "kon.KOD_POCZTOWY, kon.ULICA_LOKAL, kon.MIEJSCOWOSC, a.WARTOSC_BRUTTO, wz.WARTOSC_ZAKUPU_NETTO, 22, "
         "a.WARTOSC_NETTO, a.WARTOSC_BRUTTO - a.WARTOSC_NETTO, a.TYP_DOKUMENTU, a.DOK_KOREKTY, kon.NAZWA_PELNA, "
         "kon.REGON, a.TERMIN_PLAT, kon.KOD_KONTRAHENTA, dbo.KT_Func_PobierzSumeDH(a.ID_DOKUMENTU_HANDLOWEGO, "
         "a.TYP_DOKUMENTU, a.OBLICZANIE_WG_CEN, 5, 'Netto'),  dbo.KT_Func_PobierzSumeDH(a.ID_DOKUMENTU_HANDLOWEGO, "
         "a.TYP_DOKUMENTU, a.OBLICZANIE_WG_CEN, 5, 'Vat'),  a.FORMA_PLATNOSCI from DOKUMENT_HANDLOWY a inner join      "
         "KONTRAHENT kon on (a.ID_PLATNIKA = kon.ID_KONTRAHENTA) left outer join      "
         "WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO wz on (a.ID_DOKUMENTU_HANDLOWEGO = wz.ID_DOK_HANDLOWEGO)  where "
         "a.DOK_HANDLOWY=1 and   a.TRYBREJESTRACJI=0 and   " +
         rejestry::StronaSprzedazy() + filtr + " order by a.DATA_WYSTAWIENIA, a.ID_DOKUMENTU_HANDLOWEGO";
}

WynikRejestruDoRAKSAHurt ZapiszRejestrDoRAKSAHurt(const std::string& plik, const std::string& filtr,
                                                  std::string& blad) {
  // `krok` is set only when a table operation fails. A failed connection, query, numbering or
  // amount leaves it None and reports through `blad` alone.
  WynikRejestruDoRAKSAHurt wynik;
  auto c = db::DefaultConnection();
  if (!c) {
    blad = "Brak połączenia z bazą danych.";
    return wynik;
  }
  DbfTable t(PolaTabeliRAKSHurt(), runtime::kDbfMazovia);
  if (!t.Create(plik, TODAY())) {
    blad = t.Error();
    wynik.krok = t.FailedStep();
    return wynik;
  }
  // Clearing `dokumenty` keeps a caller from booking documents whose entries were thrown away with
  // the table. `blad` and `krok` have to be set before the call, as the result is returned from
  // here.
  auto porzuc = [&] {
    t.Abandon();
    wynik.dokumenty.clear();
    return wynik;
  };
  // Counts accepted documents only, so a skipped one leaves no gap in the numbering.
  int lp = 0;
  const std::string sql = ZapytanieRejestruDoRAKSAHurt(filtr);
  try {
    for (auto r = c->query(sql); r->next();) {
      const std::string numerUtf8 = r->text(1);
      const int kod = KodKontrahenta(r->text(19));
      if (kod == 0) {
        // Never onto another receivable: the document stays out and unbooked, named at the end.
        wynik.pominiete.push_back(numerUtf8);
        continue;
      }
      // Tested before the increment: document 9999 still gets "#9999", and the next accepted one
      // ends the run.
      if (lp == 9999) {
        blad = "Dokumentów jest więcej, niż pomieści numeracja pola NR_DOKUM (#9999); dokument „" + numerUtf8 +
               "” i następne nie zmieszczą się w pliku. Proszę zawęzić listę.";
        return porzuc();
      }
      // A number longer than the field is cut as the table's text fields are, and named at the end.
      const std::string numer = TekstMazovia(numerUtf8);
      // Measured after conversion, when each character is one byte; in UTF-8 a Polish letter would
      // count as two.
      if (numer.size() > 12) wynik.obciete.push_back(numerUtf8);
      wynik.dokumenty.push_back(Value(r->text(0)).toDouble());
      char nr[8];
      std::snprintf(nr, sizeof nr, "#%04d", ++lp);
      char konto[16];
      // Code 42 gives "210-0042-".
      std::snprintf(konto, sizeof konto, "210-%04d-", kod);
      const bool korekta = Value(r->text(15)).toDouble() == 1;
      const DayNumber sprzedano = Dzien(r->text(3)), termin = Dzien(r->text(18));
      const Decimal brutto = Kwota(r->text(9)), netto = Kwota(r->text(12)), vat = Kwota(r->text(13));
      const Decimal netto5 = Kwota(r->text(20)), vat5 = Kwota(r->text(21));
      const std::string tresc = korekta ? "Korekta sprzedazy" : "Sprzedaz towarow/uslug";
      const std::string kodPocztowy = BezKoncowychSpacji(r->text(6)), miasto = r->text(8);

      // One record to be written. `wn` and `ma` are bare pointers to literals or to `konto`, so
      // the entries must not outlive this pass of the loop. An empty side makes a one-sided entry.
      struct Zapis {
        const char* wn;
        const char* ma;
        std::string opis;
        Decimal kwota;
        bool rozlWnF = false, platnosc = false, przychod = false;
        Decimal podatek;
      };
      std::vector<Zapis> zapisy;
      zapisy.push_back({konto, "", tresc, brutto, true, true});
      // Unlike the others, this entry fills both accounts in a single record.
      if (BezKoncowychSpacji(r->text(22)) == "przelew HE")
        zapisy.push_back({"244-0001-", "244-0002-", "Faktoring", brutto, false, true});
      if (!korekta) zapisy.push_back({"732-0001-101", "330-0001-101", "Koszt wlasny sprzedazy", Kwota(r->text(10))});
      // The 701 part is what the query summed for services, and the 730 part is the remainder.
      // With net 1000, VAT 230, of which services 200 and 46, 730 gets 800 with tax 184. The
      // credits 800 + 184 + 200 + 46 equal the gross 1230 on the receivable.
      const Decimal netto730 = netto - netto5, vat730 = vat - vat5;
      // Compared with zero, not tested for being positive, so the negative amounts of a correction
      // are written too. Net and VAT are tested separately: a part with no net but some VAT still
      // gets its VAT entry.
      if (!netto730.isZero()) zapisy.push_back({"", "730-0001-101", tresc, netto730, false, false, true, vat730});
      if (!vat730.isZero()) zapisy.push_back({"", "221-0002-", "Sprzedaz - VAT", vat730});
      if (!netto5.isZero()) zapisy.push_back({"", "701-0001-101", tresc, netto5, false, false, true, vat5});
      if (!vat5.isZero()) zapisy.push_back({"", "221-0002-", "Sprzedaz - VAT", vat5});

      for (const Zapis& z : zapisy) {
        // Some fields below are set only for certain entries; without clearing, a payment date or
        // TYP_TRANS could carry over from the previous record.
        t.Clear();
        t.Text(KOD_DEKRET, "ORV");
        t.Text(NR_DOWODU, numer);
        t.Text(NR_DOKUM, nr);
        t.Date(DATA_TRANS, sprzedano);
        t.Date(DATA_DOW, Dzien(r->text(2)));
        t.Text(NAZW_SKR, TekstMazovia(r->text(4)));
        t.Text(NAZWA_FULL, TekstMazovia(r->text(16)));
        t.Text(KOD_MIASTO, TekstMazovia(kodPocztowy.empty() && miasto.empty() ? "" : kodPocztowy + " " + miasto));
        t.Text(ULICA_DOM, TekstMazovia(r->text(7)));
        t.Text(NR_NIP, r->text(5));
        t.Text(REGON, r->text(17));
        t.Text(KONTO_WN, z.wn);
        t.Text(KONTO_MA, z.ma);
        t.Text(OPIS_TRANS, z.opis);
        // The flag is inverted: only the receivable entry stores false here.
        t.Logical(ROZL_WN, !z.rozlWnF);
        t.Logical(ROZL_MA, true);
        if (z.platnosc) t.Date(DATA_PLATN, termin);
        if (z.rozlWnF && korekta) t.Text(TYP_TRANS, "l");
        if (z.przychod) {
          t.Date(DATA_PODAT, sprzedano);
          t.Text(RODZ_TRANS, "1");
          t.Text(TYP_TRANS, korekta ? "l" : "s");
          t.Text(STAWKA_POD, "2");
        }
        // Entries without tax write a zero PODATEK. One amount too wide for its field abandons the
        // whole table, not just that document.
        for (const auto& [pole, k] : {std::pair{KWOTA, z.kwota}, std::pair{PODATEK, z.podatek}})
          if (!t.Number(pole, k)) {
            blad = "Kwota " + k.toString(2) + " dokumentu „" + numerUtf8 + "” nie mieści się w polu " +
                   t.Fields()[pole].name + " (12 znaków).";
            return porzuc();
          }
        if (!t.Append()) {
          blad = t.Error();
          wynik.krok = t.FailedStep();
          return porzuc();
        }
        ++wynik.zapisy;
      }
    }
  } catch (const db::DbError& e) {
    blad = std::string("Błąd zapytania do bazy danych: ") + e.what() + "|" + sql;
    return porzuc();
  }
  if (!t.Commit()) {
    blad = t.Error();
    wynik.krok = t.FailedStep();
    // The table did not reach its place, so its documents must not be booked.
    wynik.dokumenty.clear();
    return wynik;
  }
  wynik.zapisano = true;
  return wynik;
}

void REJESTRDORAKSAHURT(std::uint8_t /*podglad*/) {
  kelda::GLOBALRESPONSE = 2;
  // The file the exports wrote last is proposed only when it is a table: another export's file
  // would be replaced by one.
  std::string plik = NAZWAPLIKUEKSPORTU.str();
  const auto kropka = plik.rfind('.');
  // Only these two spellings pass: "a.Dbf" or a name without an extension empties the proposal.
  if (kropka == std::string::npos || (plik.substr(kropka) != ".dbf" && plik.substr(kropka) != ".DBF")) plik.clear();
  if (!RejestrDoRAKSA_PreHURT(plik)) return;
  // The window set 1 on confirmation; back to 2 until the run has succeeded, so each early return
  // reports failure.
  kelda::GLOBALRESPONSE = 2;
  if (plik.empty()) {
    sulrun::MSG_OSTRZEZENIE("Proszę podać nazwę pliku.");
    return;
  }
  std::string blad;
  WynikRejestruDoRAKSAHurt wynik;
  {
    // The block closes the information window before any message box opens.
    OknoGenerowaniaPliku informacja("kolva080", "Informacja");
    wynik = ZapiszRejestrDoRAKSAHurt(plik, FiltrRejestruDoRAKSAHurt(kelda::PRL.FILTR.str(), kelda::PRL.FILTRSQL.str(), GLO.ID_FIRMY),
                                     blad);
  }
  if (!wynik.zapisano) {
    sulrun::MSG_OSTRZEZENIE(BladTabeliRAKS(plik, blad, wynik.krok));
    return;
  }
  NAZWAPLIKUEKSPORTU = plik;
  std::string tekst = "Zakończono generację pliku wymiany.";
  // A booking error does not undo the file: it is added to the closing text and the run still ends
  // with response 1.
  if (const std::string e = OznaczZaksiegowane(wynik.dokumenty); !e.empty())
    tekst += "|Dokumentów nie oznaczono jako zaksięgowane: " + e;
  if (!wynik.pominiete.empty()) {
    std::string lista;
    for (const std::string& n : wynik.pominiete) lista += (lista.empty() ? "" : ", ") + n;
    tekst += "|Pominięto dokumenty kontrahentów bez kodu od 1 do 9999 (konto rozrachunku 210-XXXX-): " + lista + ".";
  }
  if (!wynik.obciete.empty()) {
    std::string lista;
    // Lists at most five numbers: with seven cut, five are shown, then " …", and the count reads
    // 7.
    for (std::size_t i = 0; i < wynik.obciete.size() && i < 5; ++i) lista += (i ? ", " : "") + wynik.obciete[i];
    if (wynik.obciete.size() > 5) lista += " …";
    tekst += "|Numery dłuższe niż 12 znaków zapisano skrócone w polu NR_DOWODU (dokumentów: " +
             std::to_string(wynik.obciete.size()) + "): " + lista + ".";
  }
  sulrun::MSG_INFORMACJA(tekst);  // titled "ORVANE: Informacja"
  kelda::GLOBALRESPONSE = 1;
}

KV_PROCEDURA_RAPORTU(REJESTRDORAKSAHURT);

}  // namespace kv
