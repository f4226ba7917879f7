// The accounting-entry exports (reports 34 and 36) and their dBase table. The expected bytes are
// built here from the tables' field lists as the accounting program reads them, apart from the
// writer: the header, each field of each record, the end mark. The runs use a small fixture of
// their own (a contractor, sales and purchases of May 2031 at the 2010 rates, cash and bank
// documents) in the demo database.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/dbf_table.h"
#include "platform/sulrun/variants.h"
#include "registers/exports/rejestrdoraksa.h"
#include "registers/exports/rejestrdoraksahurt.h"
#include "shared/run_data.h"
#include "support/demo_database.h"
#include "support/temp_dir.h"

namespace {

namespace automation = kv::automation;

// The field lists as the accounting program's layouts give them: name, type, width, decimals.
const char* const kPolaRaks =
    "KOD_DEKRET C 3;NR_DOWODU C 16;NR_DOKUM C 8;KONTO_WN C 12;KONTO_MA C 12;DATA_WPROW D 8;DATA_TRANS D 8;"
    "OPIS_TRANS C 30;KWOTA N 12 2;DATA_DOW D 8;KWOTA_WAL N 12 2;KOD_WAL C 3;DZIENNIK C 3;DATA_PLATN D 8;"
    "ROZL_WN L 1;ROZL_MA L 1;NR_PIERW C 16;DATA_PODAT D 8;NR_NIP C 20;TYP_TRANS C 1;RODZ_TRANS C 1;"
    "OBROT_22 N 12 2;PODATEK_22 N 12 2;OBROT_7 N 12 2;PODATEK_7 N 12 2;OBROT0_EKS N 12 2;OBROT0_KR N 12 2;"
    "OBROT_ZW N 12 2;OBROT_D1 N 12 2;STAWKA_D1 N 4 1;PODATEK_D1 N 12 2;OBROT_D2 N 12 2;STAWKA_D2 N 4 1;"
    "PODATEK_D2 N 12 2;NAZWA_SKR C 35;NAZWA_FULL C 70;KOD_MIASTO C 25;ULICA_DOM C 35;REGON C 40;BANK C 40;"
    "NR_RACH C 40;TEL_FAX C 40;REPREZENT C 40;UWAGI C 50";
// Compared with the other table, document numbers are narrower (12 and 6 instead of 16 and 8), and
// one rate code and one tax amount stand in for the columns per rate. The short name is NAZW_SKR
// here and NAZWA_SKR there; the spelling matters, because Rekord silently ignores a key that is
// not a field.
const char* const kPolaHurt =
    "KOD_DEKRET C 3;NR_DOWODU C 12;NR_DOKUM C 6;KONTO_WN C 12;KONTO_MA C 12;DATA_TRANS D 8;OPIS_TRANS C 30;"
    "KWOTA N 12 2;DATA_DOW D 8;DATA_PLATN D 8;NR_PIERW C 12;ROZL_WN L 1;ROZL_MA L 1;KWOTA_WAL N 12 2;KOD_WAL C 3;"
    "DATA_PODAT D 8;STAWKA_POD C 1;TYP_TRANS C 1;RODZ_TRANS C 1;PODATEK N 12 2;NAZW_SKR C 35;NAZWA_FULL C 70;"
    "KOD_MIASTO C 25;ULICA_DOM C 35;REGON C 40;BANK C 40;NR_RACH C 40;NR_NIP C 20;TEL_FAX C 40;REPREZENT C 40;"
    "UWAGI C 50";

struct Pole {
  std::string nazwa;
  char typ;
  int szerokosc, miejsca = 0;
};

// Turns a list such as "KWOTA N 12 2;KOD_WAL C 3" into fields in table order. That order is also
// the order of the bytes, so Naglowek and Rekord both depend on it.
std::vector<Pole> Pola(const char* lista) {
  std::vector<Pole> p;
  std::stringstream s(lista);
  for (std::string opis; std::getline(s, opis, ';');) {
    std::stringstream o(opis);
    Pole x;
    o >> x.nazwa >> x.typ >> x.szerokosc;
    // Most entries end after the width. The read then fails and leaves `miejsca` at 0, which is
    // right for text, dates and logicals.
    o >> x.miejsca;
    p.push_back(x);
  }
  return p;
}

// The header of a table of `rekordow` records written on `dzien`.
std::string Naglowek(const std::vector<Pole>& pola, std::uint32_t rekordow, kv::CivilDate dzien) {
  // The record length starts at 1 for the deletion mark that precedes the fields.
  int dlugosc = 1;
  for (const Pole& p : pola) dlugosc += p.szerokosc;
  // 32 bytes of fixed header, 32 for each field and one closing byte: 44 fields give 32 + 1408 + 1
  // = 1441, and 31 fields give 1025.
  const int naglowek = 32 + 32 * static_cast<int>(pola.size()) + 1;
  std::string h;
  h += '\x03';
  // The year is one byte counted from 1900, so 2031 is stored as 131.
  h += static_cast<char>(dzien.year - 1900);
  h += static_cast<char>(dzien.month);
  h += static_cast<char>(dzien.day);
  // Counts and lengths are stored low byte first; the header length 1441 becomes A1 05.
  for (int i = 0; i < 4; ++i) h += static_cast<char>((rekordow >> (8 * i)) & 0xFF);
  h += static_cast<char>(naglowek & 0xFF);
  h += static_cast<char>(naglowek >> 8);
  h += static_cast<char>(dlugosc & 0xFF);
  h += static_cast<char>(dlugosc >> 8);
  // These zeros fill offsets 12 to 28, so that the code page mark falls on offset 29, where dBase
  // keeps it. The tables created with kDbfMazovia must carry 0x69 there.
  h += std::string(17, '\0');
  h += '\x69';
  h += std::string(2, '\0');
  for (const Pole& p : pola) {
    std::string n = p.nazwa;
    // A name takes 11 bytes filled up with zeros, so the longest names here, of 10 characters,
    // still end in a zero.
    n.resize(11, '\0');
    // Name 11, type 1, zeros 4, width 1, decimals 1 and zeros 14 make up the 32 bytes that the
    // header length counts on.
    h += n + p.typ + std::string(4, '\0') + static_cast<char>(p.szerokosc) + static_cast<char>(p.miejsca) +
         std::string(14, '\0');
  }
  return h + '\x0D';
}

// A record from the values of its filled fields (as the peer shows them: numbers as text, dates
// YYYYMMDD, logicals T/F); every other field unfilled.
std::string Rekord(const std::vector<Pole>& pola, const std::map<std::string, std::string>& wartosci) {
  // The leading blank marks the record as not deleted.
  std::string r = " ";
  for (const Pole& p : pola) {
    auto it = wartosci.find(p.nazwa);
    std::string v = it == wartosci.end() ? std::string() : it->second;
    const auto w = static_cast<std::size_t>(p.szerokosc);
    if (p.typ == 'N') {
      // An unfilled number is written as a zero with its decimals, " 0.0" in a field of width 4
      // with one decimal, whereas unfilled text, dates and logicals are blank.
      if (v.empty()) v = p.miejsca ? "0." + std::string(static_cast<std::size_t>(p.miejsca), '0') : "0";
      // Numbers stand at the right edge. An expected value wider than its field would make the
      // unsigned difference wrap round, so the maps must hold values that fit.
      r += std::string(w - v.size(), ' ') + v;
    } else {
      v.resize(w, ' ');
      r += v;
    }
  }
  return r;
}

TEST(TabelaDbf, HeaderAndEmptyTableByteForByte) {
  kvtest::TempDir dir;
  // The expected lengths are written out as numbers, so they check the writer's own sums as well
  // as those of Naglowek.
  for (const auto& [lista, pola, dlugosc, naglowek] :
       std::vector<std::tuple<const char*, std::vector<kv::runtime::DbfField>, int, int>>{
           {kPolaRaks, kv::PolaTabeliRAKS(), 747, 1441}, {kPolaHurt, kv::PolaTabeliRAKSHurt(), 599, 1025}}) {
    kv::runtime::DbfTable t(pola, kv::runtime::kDbfMazovia);
    EXPECT_EQ(t.RecordLength(), static_cast<std::size_t>(dlugosc));
    EXPECT_EQ(t.HeaderLength(), static_cast<std::size_t>(naglowek));
    const std::string f = dir.file("pusta.dbf").string();
    ASSERT_TRUE(t.Create(f, kv::DateToDay(2031, 5, 31))) << t.Error();
    ASSERT_TRUE(t.Commit()) << t.Error();
    // With no records the end mark follows the header directly. The date in the header is the one
    // given to Create.
    EXPECT_EQ(kvtest::ReadFile(f), Naglowek(Pola(lista), 0, {2031, 5, 31}) + '\x1A');
  }
}

TEST(TabelaDbf, FieldForms) {
  using kv::Decimal;
  struct Liczba {
    const char* wartosc;
    int szerokosc, miejsca;
    const char* bajty;
  };
  // Values are brought to the field's decimals first and measured afterwards: 100 with one decimal
  // is "100.0", five characters, and does not fit in 4. A result too wide is empty, not cut, and
  // -0.001 rounds to a zero without a minus.
  for (const Liczba& l : std::vector<Liczba>{{"1234.5", 12, 2, "     1234.50"},
                                             {"-0.5", 12, 2, "       -0.50"},
                                             {"12", 4, 1, "12.0"},
                                             {"0", 4, 1, " 0.0"},
                                             {"-0.001", 12, 2, "        0.00"},
                                             {"999999999.99", 12, 2, "999999999.99"},
                                             {"-99999999.99", 12, 2, "-99999999.99"},
                                             {"1000000000", 12, 2, ""},
                                             {"-123456789.5", 12, 2, ""},
                                             {"100", 4, 1, ""}})
    EXPECT_EQ(kv::runtime::DbfNumber(*Decimal::Parse(l.wartosc), l.szerokosc, l.miejsca), l.bajty) << l.wartosc;
  kv::runtime::DbfTable t({{"T", 'C', 4}, {"D", 'D', 8}, {"N", 'N', 6, 2}, {"L", 'L', 1}}, 0x69);
  // A new table's record starts unfilled: blanks for text, date and logical, and 0.00 for the
  // number.
  EXPECT_EQ(t.Record(), std::string(" ") + "    " + "        " + "  0.00" + " ");
  // Text too long for its field is cut, unlike a number, which is refused.
  t.Text(0, "abcdef");
  t.Date(1, kv::DateToDay(2010, 12, 3));
  EXPECT_TRUE(t.Number(2, Decimal(-12)));
  EXPECT_FALSE(t.Number(2, Decimal(1000)));  // too wide: the field keeps its value
  t.Logical(3, false);
  EXPECT_EQ(t.Record(), " abcd20101203-12.00F");
  // Day 0 clears a date, and Unset clears a logical; blank is a third state beside T and F.
  t.Date(1, 0);
  t.Unset(3);
  EXPECT_EQ(t.Record(), " abcd        -12.00 ");
  // Database text in Mazovia, a character the code page lacks in its plain form, line breaks blank.
  EXPECT_EQ(kv::TekstMazovia("Żółć „Ęl”\r\nŚ"), "\xA1\xA2\x92\x8D \"\x90l\" \x98");
}

TEST(RejestrDoRAKSA, TemplatesAndClassFragments) {
  struct Szablon {
    const char* szablon;
    const char* kod;
    const char* konto;
  };
  // X in either case stands for the code and is replaced wherever it occurs, after the code's
  // trailing blanks are dropped. The account is cut at 12 characters, the width of KONTO_WN and
  // KONTO_MA: 201-1234567890 becomes 201-12345678. A template without X ignores the code.
  for (const Szablon& s : std::vector<Szablon>{{"201-X", "00012", "201-00012"},
                                               {"202-x", "00012  ", "202-00012"},
                                               {"X", "77", "77"},
                                               {"100-X-X", "ABC", "100-ABC-ABC"},
                                               {"201-X", "1234567890", "201-12345678"},
                                               {"730-01", "5", "730-01"}})
    EXPECT_EQ(kv::KontoZSzablonu(s.szablon, s.kod), s.konto) << s.szablon;

  auto opcje = [](int fz, int kz, int fs, int ks, int par) {
    kv::OpcjeRejestruDoRAKSA o;
    o.FAKTURYZAKUPU = static_cast<std::uint8_t>(fz);
    o.KOREKTYZAKUPU = static_cast<std::uint8_t>(kz);
    o.FAKTURYSPRZEDAZY = static_cast<std::uint8_t>(fs);
    o.KOREKTYSPRZEDAZY = static_cast<std::uint8_t>(ks);
    o.PARAGONY = static_cast<std::uint8_t>(par);
    return o;
  };
  // These two conditions split documents into purchases and sales; DOK_KOREKTY, with null read as
  // 0, then parts invoices from corrections, which gives the four classes.
  const std::string zakupy = "a.TYP_DOKUMENTU in ('z','kz')", sprzedaz = "a.TYP_DOKUMENTU in ('s','ks')";
  struct Przypadek {
    kv::OpcjeRejestruDoRAKSA o;
    std::string warunki;
  };
  // The options work by exclusion: an unticked class adds a "not (...)", and with everything
  // ticked the company's condition alone remains. In these calls 7 is the type of the receipts and
  // 1 the company. Each piece begins with " and ", so the result can be put after an existing
  // condition.
  for (const Przypadek& p : std::vector<Przypadek>{
           {opcje(1, 1, 1, 1, 1), " and a.id_firmy=1"},
           {opcje(1, 1, 1, 1, 0), " and a.id_typu<>7 and a.id_firmy=1"},
           {opcje(0, 0, 0, 0, 0),
            " and not (" + zakupy + " and isnull(a.DOK_KOREKTY,0)=0) and not (" + zakupy +
                " and isnull(a.DOK_KOREKTY,0)<>0) and not (" + sprzedaz + " and isnull(a.DOK_KOREKTY,0)=0) and not (" +
                sprzedaz + " and isnull(a.DOK_KOREKTY,0)<>0) and a.id_firmy=1"},
           // Receipts without sales invoices: the sales invoices narrowed to receipts, the rest as ticked.
           {opcje(1, 1, 0, 1, 1),
            " and not (" + sprzedaz + " and isnull(a.DOK_KOREKTY,0)=0 and a.id_typu<>7) and a.id_firmy=1"},
       })
    EXPECT_EQ(kv::WarunkiKlasDokumentow(p.o, 7, 1), p.warunki);
}

// --- Runs on a fixture of May 2031.

constexpr double kKontrahent = 2990001, kKontrahentBezKodu = 2990002;

// Each test gets fresh rows in a reserved range of ids, a fixed day and its own folder. Tests add
// documents with Dokument, set the report's options with Klucze, and then either call the writer
// directly or drive the whole report through its windows.
class RaksRun : public kvtest::DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    // The day is fixed because the table's header carries the date of writing: the expected
    // headers say 2 June 2031.
    kv::SetClock(kv::ClockOnDay(kv::DateToDay(2031, 6, 2)));
    kv::kelda::GLO.EXECRAPTRYBCICHY = 1;
    kv::kelda::GLO.ID_FIRMY = 1;
    kv::kelda::GLO.DATA_OD = kv::DateToDay(2031, 5, 1);
    kv::kelda::GLO.DATA_DO = kv::DateToDay(2031, 5, 31);
    kv::NAZWAPLIKUEKSPORTU = "";
    auto& c = Db();
    // The text serves both as code and as rate. A rate is added where its code is missing, so
    // repeated set-ups in the same database make no duplicates.
    for (const char* k : {"22", "7", "12", "3"})
      c.execute(std::string("insert into STAWKA_VAT (KOD_VAT, STAWKA, NAZWA, AKTYWNY) select '") + k + "', " + k +
                ", '" + k + "', 0 where not exists (select 1 from STAWKA_VAT v where v.KOD_VAT = '" + k + "')");
    // The fixture's own rows, fresh for every test of the program's one database.
    for (const char* t : {"delete from KONTRAHENT where ID_KONTRAHENTA between 2990000 and 2999999",
                          "delete from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO between 2990000 and 2999999",
                          "delete from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_HANDLOWEGO between 2990000 and 2999999",
                          "delete from HIST_MAG_POM where ID_POZ between 29900000 and 29999999",
                          "delete from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO between 2990000 and 2999999",
                          "delete from INTER_FIN_ROZRACH where ID_POZYCJI between 2990000 and 2999999",
                          "delete from ROZRACHUNEK where ID_ROZRACHUNKU between 2990000 and 2999999",
                          "delete from PRACOWNIK where ID_PRACOWNIKA between 2990000 and 2999999"})
      c.execute(t);
    // The first contractor's codes, 00012 and 12, lead to accounts 201-00012 and 210-0012- in the
    // two reports. The second has no accounting code, and its 12000 lies above the range the
    // wholesale table accepts.
    c.execute("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, REGON, KOD_POCZTOWY, "
              "MIEJSCOWOSC, ULICA_LOKAL, RAKS_KOD_KONTRAHENTA, KOD_KONTRAHENTA) values (2990001, 1, 'Żółw', "
              "'Hurtownia „Żółw” Sp. z o.o.', '525-000-11-22', '012345678', '00-950 ', 'Łódź', 'ul. Śląska 5', "
              "'00012', '12'), (2990002, 1, 'Bez kodu', 'Bez kodu', '', '', '', '', '', '', '12000')");
    // The type ids are looked up by signature, so the tests do not depend on the numbers the demo
    // database gave them.
    typFV_ = Value("select ID_TYPU from TYP_DOKUMENTU_HANDLOWEGO where ID_FIRMY = 1 and SYGNATURA = 'FV'");
    typFZ_ = Value("select ID_TYPU from TYP_DOKUMENTU_HANDLOWEGO where ID_FIRMY = 1 and SYGNATURA = 'FZ'");
  }
  // The fixed clock is given up here so that it does not reach the tests that follow.
  void TearDown() override {
    kv::SetClock({});
    DemoDatabase::TearDown();
  }

  // A trade document with its positions (code, net, VAT, kind T/U, purchase value).
  struct Pozycja {
    // Net and VAT stay text because they are put into the SQL as they are. Without a purchase
    // value, `zakup` is null and no stock history row is made.
    const char* kod;
    const char* netto;
    const char* vat;
    const char* rodzaj = "T";
    const char* zakup = nullptr;
  };
  void Dokument(int id, const std::string& typ, const std::string& typDokumentu, int korekta, const char* numer,
                int dzien, double platnik, std::vector<Pozycja> pozycje, const char* forma = "przelew 14 dni") {
    // The document's totals are summed from its positions, so the header and the positions of a
    // fixture document agree.
    double netto = 0, brutto = 0;
    for (const Pozycja& p : pozycje) {
      netto += std::stod(p.netto);
      brutto += std::stod(p.netto) + std::stod(p.vat);
    }
    // Dates are stored as day numbers, which lets the insert add 14 for the due date: a sale on 10
    // May falls due on 24 May.
    const std::string d = std::to_string(kv::DateToDay(2031, 5, dzien));
    Db().execute("insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, "
                 "ID_KONTRAHENTA, ID_PLATNIKA, NUMER, TYP_DOKUMENTU, DATA_WYSTAWIENIA, DATA_SPRZEDAZY, TERMIN_PLAT, "
                 "FORMA_PLATNOSCI, DOK_HANDLOWY, DOK_KOREKTY, OBLICZANIE_WG_CEN, WARTOSC_NETTO, WARTOSC_BRUTTO, "
                 "TRYBREJESTRACJI, DOK_ZAKSIEGOWANY) values (" +
                 std::to_string(id) + ", 1, 1, " + typ + ", " + kv::RealToText(platnik) + ", " +
                 kv::RealToText(platnik) + ", '" + numer + "', '" + typDokumentu + "', " + d + ", " + d + ", " + d +
                 " + 14, '" + forma + "', 1, " + std::to_string(korekta) + ", 'Netto', " + std::to_string(netto) +
                 ", " + std::to_string(brutto) + ", 0, 0)");
    int n = 0;
    for (const Pozycja& p : pozycje) {
      // A position's id is the document's id times ten plus its place, so the second position of
      // 2990101 is 29901012. This keeps the history rows inside the range SetUp deletes; from the
      // eleventh position on, ids would collide with those of the next document.
      const std::string pid = std::to_string(id * 10 + ++n);
      Db().execute("insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, "
                   "ID_DOK_HANDLOWEGO, LP, KOD_VAT, WARTOSC_NETTO, WARTOSC_BRUTTO, RODZAJ_ARTYKULU, ILOSC) values (" +
                   pid + ", 0, " + std::to_string(id) + ", " + std::to_string(n) + ", '" + p.kod + "', " + p.netto +
                   ", " + p.netto + " + " + p.vat + ", '" + p.rodzaj + "', 1)");
      // The history row carries the purchase value from which the cost entry is made; positions
      // without it yield no such entry.
      if (p.zakup)
        Db().execute("insert into HIST_MAG_POM (ID_POZ, WARTOSC_ZAKUPU, WARTOSC_ZAKUPU_BRUTTO) values (" + pid +
                     ", " + p.zakup + ", " + p.zakup + ")");
    }
  }
  std::string Zaksiegowany(int id) {
    return Value("select DOK_ZAKSIEGOWANY from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=" + std::to_string(id));
  }
  // The variant is initialised first and the values are stored in the order given. A key that
  // occurs twice keeps its later value, so tests can append changes to kWariant instead of editing
  // it.
  void Klucze(const std::vector<std::pair<const char*, const char*>>& klucze) {
    kv::sulrun::INICJUJWARIANT(34, 0);
    for (const auto& [k, v] : klucze) kv::sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
  }
  std::string plik(const char* n = "r.dbf") const { return dir_.file(n).string(); }

  std::string typFV_, typFZ_;
  kvtest::TempDir dir_;
};

const std::vector<std::pair<const char*, const char*>> kWariant = {
    {"Magazyny", "1"}, {"FakturySprzedazy", "1"}, {"FakturyZakupu", "1"}, {"KorektySprzedazy", "1"},
    {"KorektyZakupu", "1"}, {"Paragony", "1"}, {"RozliczeniezOdbiorcami", "201-x"},
    {"RozliczeniezDostawcami", "202-X"}, {"PrzychodzeSprzedazy", "730"}, {"VATNaliczony", "221-1"},
    {"VATNalezny", "221-2"}, {"Towary", "330"}, {"WartoscZakupu", "731"}, {"TrescSprzedazy", "Sprzedaż"},
    {"TrescZakupu", "Zakup"}, {"TrescKorektySprzedazy", "Korekta sprzedaży"}};

// A sale of two codes with a purchase value and an exempt sale: every entry, byte for byte.
TEST_F(RaksRun, TradeEntriesByteForByte) {
  // The contractor owes 175.50, the gross of both codes: 122.00 + 53.50. The expected entries
  // below show it as one sum, while VAT and revenue are entered for each code.
  Dokument(2990101, typFV_, "s", 0, "FV 1/05/2031", 10, kKontrahent,
           {{"22", "100.00", "22.00", "T", "80.00"}, {"7", "50.00", "3.50"}});
  Dokument(2990102, typFV_, "s", 0, "FV 2/05/2031", 11, kKontrahent, {{"zw", "40.00", "0"}});
  Klucze(kWariant);
  std::string blad;
  const auto w = kv::ZapiszRejestrDoRAKSA(plik(), kv::CzytajOpcjeRejestruDoRAKSA(), kv::DateToDay(2031, 5, 1),
                                          kv::DateToDay(2031, 5, 31), {}, nullptr, blad);
  ASSERT_TRUE(w.zapisano) << blad;
  const auto pola = Pola(kPolaRaks);
  // In "Łódź" the letter d is written as \x64, because a plain d after \xA2 would be read as
  // another hex digit.
  const std::map<std::string, std::string> kontrahent = {
      {"NAZWA_SKR", "\xA1\xA2\x92w"}, {"NAZWA_FULL", "Hurtownia \"\xA1\xA2\x92w\" Sp. z o.o."},
      {"KOD_MIASTO", "00-950 \x9C\xA2\x64\xA6"}, {"ULICA_DOM", "ul. \x98l\x86ska 5"},
      {"NR_NIP", "525-000-11-22"}, {"REGON", "012345678"}};
  auto wpis = [&](const char* numer, const char* dzien, std::map<std::string, std::string> v, bool zKontrahentem) {
    // insert() leaves keys that are already present alone, so values given by the caller, such as
    // another description or class, win over these defaults.
    v.insert({{"KOD_DEKRET", "ORV"}, {"NR_DOWODU", numer}, {"DATA_WPROW", dzien}, {"DATA_TRANS", dzien},
              {"DATA_DOW", dzien}, {"RODZ_TRANS", "7"}, {"ROZL_WN", "T"}, {"ROZL_MA", "T"},
              {"OPIS_TRANS", "Sprzeda\xA7"}});
    // The VAT entries are expected without the contractor's data; the cost, receivable and revenue
    // entries carry it.
    if (zKontrahentem) v.insert(kontrahent.begin(), kontrahent.end());
    return Rekord(pola, v);
  };
  // The order is part of the expectation. The first code brings its VAT, then the document's cost
  // and receivable, then its revenue; the second code adds its own VAT and revenue. That makes six
  // entries, and the exempt sale adds two, hence 8 in the header.
  const std::string rekordy =
      wpis("FV 1/05/2031", "20310510", {{"KONTO_MA", "221-2"}, {"KWOTA", "22.00"}}, false) +
      wpis("FV 1/05/2031", "20310510",
           {{"KONTO_WN", "731"}, {"KONTO_MA", "330"}, {"OPIS_TRANS", "Warto\x9E\x8D w cenach zakupu"},
            {"KWOTA", "80.00"}, {"DATA_PODAT", "20310510"}},
           true) +
      wpis("FV 1/05/2031", "20310510",
           {{"KONTO_WN", "201-00012"}, {"ROZL_WN", "F"}, {"KWOTA", "175.50"}, {"DATA_PLATN", "20310524"}}, true) +
      wpis("FV 1/05/2031", "20310510",
           {{"KONTO_MA", "730"}, {"KWOTA", "100.00"}, {"DATA_PODAT", "20310510"}, {"TYP_TRANS", "s"},
            {"RODZ_TRANS", "1"}, {"OBROT_22", "100.00"}, {"PODATEK_22", "22.00"}},
           true) +
      wpis("FV 1/05/2031", "20310510", {{"KONTO_MA", "221-2"}, {"KWOTA", "3.50"}}, false) +
      wpis("FV 1/05/2031", "20310510",
           {{"KONTO_MA", "730"}, {"KWOTA", "50.00"}, {"DATA_PODAT", "20310510"}, {"TYP_TRANS", "s"},
            {"RODZ_TRANS", "2"}, {"OBROT_7", "50.00"}, {"PODATEK_7", "3.50"}},
           true) +
      // Exempt: no VAT entry, the net in OBROT_ZW, class 5.
      wpis("FV 2/05/2031", "20310511",
           {{"KONTO_WN", "201-00012"}, {"ROZL_WN", "F"}, {"KWOTA", "40.00"}, {"DATA_PLATN", "20310525"}}, true) +
      wpis("FV 2/05/2031", "20310511",
           {{"KONTO_MA", "730"}, {"KWOTA", "40.00"}, {"DATA_PODAT", "20310511"}, {"TYP_TRANS", "s"},
            {"RODZ_TRANS", "5"}, {"OBROT_ZW", "40.00"}},
           true);
  EXPECT_EQ(kvtest::ReadFile(plik()), Naglowek(pola, 8, {2031, 6, 2}) + rekordy + '\x1A');
  // The writer hands back the ids of the documents it used, and booking them is left to its
  // caller.
  EXPECT_EQ(w.handlowe, (std::vector<double>{2990101, 2990102}));
  EXPECT_EQ(Zaksiegowany(2990101), "0");  // the writing books nothing
}

// The run through its windows: the documents booked after the table is in place, nothing booked
// and an earlier file kept when the target cannot be written or a query fails.
TEST_F(RaksRun, BookingOnlyAfterTheTableIsInPlace) {
  Dokument(2990201, typFV_, "s", 0, "FV 3/05/2031", 12, kKontrahent, {{"23", "100.00", "23.00"}});
  Dokument(2990202, typFZ_, "z", 0, "FZ 1/05/2031", 13, kKontrahent, {{"22", "10.00", "2.20"}});
  struct Przypadek {
    const char* co;
    std::string plik;
    bool bladZapytania;  // the contractor's code column missing: the query fails
    bool zapisano;
  };
  const std::string zly = (dir_.path() / "brak" / "r.dbf").string();
  // The cases share one database and one target path. The failures come first, and every round
  // resets both the booking marks and the earlier file, so no case can pass on what another left
  // behind.
  for (const Przypadek& p : std::vector<Przypadek>{{"folder nie istnieje", zly, false, false},
                                                   {"błąd zapytania", plik(), true, false},
                                                   {"zapisano", plik(), false, true}}) {
    Db().execute("update DOKUMENT_HANDLOWY set DOK_ZAKSIEGOWANY=0 where ID_DOKUMENTU_HANDLOWEGO in (2990201, 2990202)");
    if (std::filesystem::exists(plik())) std::filesystem::remove(plik());
    // The old content is the witness: it must survive both failures and be gone after the success.
    // In the first case the target is another path, so this file must simply stay untouched.
    kvtest::WriteFile(plik(), "starszy plik");
    auto klucze = kWariant;
    // The file name comes from the saved variant, so the window needs no typing. The pointer stays
    // valid because `p` outlives `klucze`.
    klucze.push_back({"PlikEksportowy", p.plik.c_str()});
    Klucze(klucze);
    if (p.bladZapytania) Db().execute("alter table KONTRAHENT rename column RAKS_KOD_KONTRAHENTA to KOD_RAKS");
    automation::Script script;
    script.OnWindow("RejestrDoRAKSA_Pre").Press("?BUTTON2");
    script.OnWindow("PYTAJOZAKRESDAT").Press("?OK");
    // The expected closing message differs between success and failure; a message other than the
    // expected one is reported through Failures().
    script.AnswerMessage(p.zapisano ? "Zakończono generację" : "Nie zapisano pliku", "OK");
    kv::REJESTRDORAKSA(0);
    // The column gets its name back before any assertion, because a failed ASSERT leaves the test
    // at once and would leave the shared database altered for later tests.
    if (p.bladZapytania) Db().execute("alter table KONTRAHENT rename column KOD_RAKS to RAKS_KOD_KONTRAHENTA");
    ASSERT_TRUE(script.Failures().empty()) << p.co << ": " << script.Failures().front();
    EXPECT_EQ(kv::kelda::GLOBALRESPONSE, p.zapisano ? 1 : 2) << p.co;
    EXPECT_EQ(Zaksiegowany(2990201), p.zapisano ? "1" : "0") << p.co;
    EXPECT_EQ(Zaksiegowany(2990202), p.zapisano ? "1" : "0") << p.co;
    // Comparing two truth values covers both directions: the old text remains exactly when nothing
    // was written.
    EXPECT_EQ(kvtest::ReadFile(plik()) == "starszy plik", !p.zapisano) << p.co;
    std::string tekst;
    // The loop keeps the last message shown, which is the closing one.
    for (const auto& s : script.Log())
      if (s.kind == automation::Shown::Kind::Message) tekst = s.text;
    if (!p.bladZapytania && !p.zapisano) EXPECT_NE(tekst.find(" 1"), std::string::npos) << tekst;
    // Today's 23 has no rate field: the closing message names it with its entries.
    if (p.zapisano) EXPECT_NE(tekst.find("23 (zapisów: 1)"), std::string::npos) << tekst;
  }
}

// A cancel before the writing: nothing written, nothing booked, GLOBALRESPONSE 2; an empty name
// refused with its message.
TEST_F(RaksRun, CancelsAndAnEmptyName) {
  Dokument(2990301, typFV_, "s", 0, "FV 4/05/2031", 14, kKontrahent, {{"22", "10.00", "2.20"}});
  Klucze(kWariant);
  {
    automation::Script script;
    script.OnWindow("RejestrDoRAKSA_Pre").Press("?CANCEL");
    kv::REJESTRDORAKSA(0);
    EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
    EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 2);
  }
  {
    automation::Script script;
    // A name of nothing but blanks counts as empty.
    script.OnWindow("RejestrDoRAKSA_Pre").Type("?PLIK", "   ").Press("?BUTTON2");
    script.AnswerMessage("Proszę podać nazwę pliku.", "OK");
    kv::REJESTRDORAKSA(0);
    EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
    EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 2);
  }
  {
    automation::Script script;
    script.OnWindow("RejestrDoRAKSA_Pre").Type("?PLIK", plik()).Press("?BUTTON2");
    // Here the first window is accepted and the range of dates is cancelled, so the run stops
    // after the name is known but before anything is written.
    script.OnWindow("PYTAJOZAKRESDAT").Press("?CANCEL");
    kv::REJESTRDORAKSA(0);
    EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
    EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 2);
  }
  // Checked after all three runs: none of them may have created the table or booked the sale.
  EXPECT_FALSE(std::filesystem::exists(plik()));
  EXPECT_EQ(Zaksiegowany(2990301), "0");
}

// Cash documents: a KP of the contractor, a KW of an employee whose account is "X", a KP without
// settlements (left out, unbooked).
TEST_F(RaksRun, CashEntriesByPayer) {
  auto& c = Db();
  const std::string kp = Value("select ID_TYPU from TYP_DOKUMENTU_FINANSOWEGO where SYGNATURA='KP'");
  const std::string kw = Value("select ID_TYPU from TYP_DOKUMENTU_FINANSOWEGO where SYGNATURA='KW'");
  const std::string dzien = std::to_string(kv::DateToDay(2031, 5, 20));
  // The sale is there for the settlement to point at: its number is expected in NR_PIERW of the
  // cash entry.
  Dokument(2990401, typFV_, "s", 0, "FV 5/05/2031", 15, kKontrahent, {{"22", "10.00", "2.20"}});
  c.execute("insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, NR_EWIDENCYJNY) values (2990001, 1, "
            "'Nowak', 'P-017')");
  c.execute("insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, ID_DOKUMENTU, NUMER) values (2990001, 1, "
            "'h', 2990401, 'FV 5/05/2031')");
  c.execute("insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, ID_TYPU, NUMER, DATA, TYP_PLATNIKA, "
            "ID_PLATNIKA, TYTULEM, TRYBREJESTRACJI, ID_RACHUNKU_KASY) values (2990501, 1, " + kp + ", 'KP 1/2031', " +
            dzien + ", 'k', 2990001, 'Zapłata', 0, 77), (2990502, 1, " + kw + ", 'KW 1/2031', " + dzien +
            ", 'p', 2990001, 'Zaliczka', 0, 77), (2990503, 1, " + kp + ", 'KP 2/2031', " + dzien +
            ", 'k', 2990001, 'Bez rozliczeń', 0, 77)");
  // The KW position has no settlement (0) and a negative amount. It is still exported, as a
  // positive 50.00 with the cash account on the other side. The third document has no position
  // here and therefore yields no entry.
  c.execute("insert into INTER_FIN_ROZRACH (ID_POZYCJI, ID_DOKUMENTU_FINANSOWEGO, ID_ROZRACHUNKU, KWOTA) values "
            "(2990501, 2990501, 2990001, 12.20), (2990502, 2990502, 0, -50)");
  auto klucze = kWariant;
  // These pairs follow those of kWariant and override them, which switches the trade documents off
  // and leaves the cash ones. With the template "X" the employee's number alone becomes the
  // account, P-017.
  for (auto k : std::vector<std::pair<const char*, const char*>>{
           {"FakturySprzedazy", "0"}, {"FakturyZakupu", "0"}, {"KorektySprzedazy", "0"}, {"KorektyZakupu", "0"},
           {"Paragony", "0"}, {"OperacjeKasowe", "1"}, {"Kasa", "100-x"}, {"Pracownicy", "X"}})
    klucze.push_back(k);
  Klucze(klucze);
  std::string blad;
  kv::KasaIRachunek kr;
  // The id selects the documents, whose ID_RACHUNKU_KASY is 77 too, and the code fills the
  // template 100-x to give 100-KG.
  kr.idKasy = 77;
  kr.kodKasy = "KG";
  const auto w = kv::ZapiszRejestrDoRAKSA(plik(), kv::CzytajOpcjeRejestruDoRAKSA(), kv::DateToDay(2031, 5, 1),
                                          kv::DateToDay(2031, 5, 31), kr, nullptr, blad);
  ASSERT_TRUE(w.zapisano) << blad;
  EXPECT_TRUE(w.handlowe.empty());
  EXPECT_EQ(w.finansowe, (std::vector<double>{2990501, 2990502}));
  const std::string b = kvtest::ReadFile(plik());
  // The size is checked before fields are read: a header, two records and the end mark.
  ASSERT_EQ(b.size(), 1441u + 2 * 747 + 1);
  const auto pola = Pola(kPolaRaks);
  // Finds a field by adding up the widths before it, starting at 1 to skip the deletion mark. An
  // unknown name gives an empty text, which matches none of the expected values.
  const auto pole = [&](int rekord, const std::string& nazwa) {
    std::size_t od = 1;
    for (const Pole& p : pola) {
      if (p.nazwa == nazwa) return b.substr(1441 + 747 * static_cast<std::size_t>(rekord) + od, p.szerokosc);
      od += static_cast<std::size_t>(p.szerokosc);
    }
    return std::string();
  };
  EXPECT_EQ(pole(0, "KONTO_WN"), "100-KG      ");
  EXPECT_EQ(pole(0, "KONTO_MA"), "201-00012   ");
  // The F stands on the side of the payer's account: credit for the KP, debit for the KW, whose
  // flags are therefore reversed.
  EXPECT_EQ(pole(0, "ROZL_WN") + pole(0, "ROZL_MA"), "TF");
  EXPECT_EQ(pole(0, "NR_PIERW"), "FV 5/05/2031    ");
  EXPECT_EQ(pole(0, "KWOTA"), "       12.20");
  EXPECT_EQ(pole(0, "DATA_PLATN"), "20310520");
  EXPECT_EQ(pole(0, "OPIS_TRANS"), "Zap\x92" "ata                       ");
  EXPECT_EQ(pole(1, "KONTO_WN"), "P-017       ");
  EXPECT_EQ(pole(1, "KONTO_MA"), "100-KG      ");
  EXPECT_EQ(pole(1, "ROZL_WN") + pole(1, "ROZL_MA"), "FT");
  EXPECT_EQ(pole(1, "KWOTA"), "       50.00");
  // An employee's entry carries no contractor name, so the field stays blank.
  EXPECT_EQ(pole(1, "NAZWA_SKR"), std::string(35, ' '));
}

// The wholesale table: a sale with services and factoring, a correction without cost of sales,
// a contractor without a code of 1-9999 left out, "#0001" in every run, the company's condition.
TEST_F(RaksRun, WholesaleEntries) {
  // The goods position has a purchase value and the service has none, so the cost entry is 60.00.
  // The form of payment "przelew HE" is what sets this sale apart for the factoring entry.
  Dokument(2990601, typFV_, "s", 0, "FV 6/05/2031", 16, kKontrahent,
           {{"23", "100.00", "23.00", "T", "60.00"}, {"23", "20.00", "4.60", "U"}}, "przelew HE");
  Dokument(2990602, typFV_, "ks", 1, "FVK 1/2031", 17, kKontrahent, {{"23", "-10.00", "-2.30"}});
  Dokument(2990603, typFV_, "s", 0, "FV 7/05/2031", 18, kKontrahentBezKodu, {{"23", "10.00", "2.30"}});
  // The range of ids keeps other documents of the database out of the table, since the expected
  // bytes allow for these sales alone.
  const std::string filtr = kv::FiltrRejestruDoRAKSAHurt("", " a.ID_DOKUMENTU_HANDLOWEGO between 2990601 and 2990699", 1);
  EXPECT_NE(filtr.find(" and a.id_firmy=1"), std::string::npos) << filtr;
  // With both conditions empty the company's condition still remains, so the filter never spans
  // several companies.
  EXPECT_EQ(kv::FiltrRejestruDoRAKSAHurt("", "", 3), " and a.id_firmy=3");
  // The second run must give the same bytes: numbering starts afresh, the existing file is
  // replaced, and the first run has left the documents as they were.
  for (int run = 0; run < 2; ++run) {
    std::string blad;
    const auto w = kv::ZapiszRejestrDoRAKSAHurt(plik("h.dbf"), filtr, blad);
    ASSERT_TRUE(w.zapisano) << blad;
    EXPECT_EQ(w.dokumenty, (std::vector<double>{2990601, 2990602}));
    // A document left out is reported by its number, so the user can be told which one is missing.
    EXPECT_EQ(w.pominiete, (std::vector<std::string>{"FV 7/05/2031"}));
    const std::string b = kvtest::ReadFile(plik("h.dbf"));
    const auto pola = Pola(kPolaHurt);
    // As in the other table, values already in `v` win over these defaults. Here every entry
    // carries the contractor's data, the VAT entries included.
    auto rek = [&](const char* nr, const char* numer, const char* dzien, std::map<std::string, std::string> v) {
      v.insert({{"KOD_DEKRET", "ORV"}, {"NR_DOWODU", numer}, {"NR_DOKUM", nr}, {"DATA_TRANS", dzien},
                {"DATA_DOW", dzien}, {"ROZL_WN", "T"}, {"ROZL_MA", "T"}, {"NAZW_SKR", "\xA1\xA2\x92w"},
                {"NAZWA_FULL", "Hurtownia \"\xA1\xA2\x92w\" Sp. z o.o."}, {"KOD_MIASTO", "00-950 \x9C\xA2\x64\xA6"},
                {"ULICA_DOM", "ul. \x98l\x86ska 5"}, {"NR_NIP", "525-000-11-22"}, {"REGON", "012345678"}});
      return Rekord(pola, v);
    };
    const std::string przychod = "Sprzedaz towarow/uslug";
    // Seven entries for the sale and three for the correction make the 10 in the header. The
    // receivable is 123.00 + 24.60 = 147.60, and factoring moves the same sum between two 244
    // accounts. Goods go to 730 and services to 701, each followed by its VAT. The correction
    // keeps the accounts and their sides and shows itself through negative amounts.
    const std::string oczekiwane =
        Naglowek(pola, 10, {2031, 6, 2}) +
        rek("#0001", "FV 6/05/2031", "20310516",
            {{"KONTO_WN", "210-0012-"}, {"OPIS_TRANS", przychod}, {"KWOTA", "147.60"}, {"DATA_PLATN", "20310530"},
             {"ROZL_WN", "F"}}) +
        rek("#0001", "FV 6/05/2031", "20310516",
            {{"KONTO_WN", "244-0001-"}, {"KONTO_MA", "244-0002-"}, {"OPIS_TRANS", "Faktoring"}, {"KWOTA", "147.60"},
             {"DATA_PLATN", "20310530"}}) +
        rek("#0001", "FV 6/05/2031", "20310516",
            {{"KONTO_WN", "732-0001-101"}, {"KONTO_MA", "330-0001-101"}, {"OPIS_TRANS", "Koszt wlasny sprzedazy"},
             {"KWOTA", "60.00"}}) +
        rek("#0001", "FV 6/05/2031", "20310516",
            {{"KONTO_MA", "730-0001-101"}, {"OPIS_TRANS", przychod}, {"KWOTA", "100.00"}, {"DATA_PODAT", "20310516"},
             {"STAWKA_POD", "2"}, {"TYP_TRANS", "s"}, {"RODZ_TRANS", "1"}, {"PODATEK", "23.00"}}) +
        rek("#0001", "FV 6/05/2031", "20310516",
            {{"KONTO_MA", "221-0002-"}, {"OPIS_TRANS", "Sprzedaz - VAT"}, {"KWOTA", "23.00"}}) +
        rek("#0001", "FV 6/05/2031", "20310516",
            {{"KONTO_MA", "701-0001-101"}, {"OPIS_TRANS", przychod}, {"KWOTA", "20.00"}, {"DATA_PODAT", "20310516"},
             {"STAWKA_POD", "2"}, {"TYP_TRANS", "s"}, {"RODZ_TRANS", "1"}, {"PODATEK", "4.60"}}) +
        rek("#0001", "FV 6/05/2031", "20310516",
            {{"KONTO_MA", "221-0002-"}, {"OPIS_TRANS", "Sprzedaz - VAT"}, {"KWOTA", "4.60"}}) +
        // The correction: no cost of sales, "Korekta sprzedazy" and "l".
        rek("#0002", "FVK 1/2031", "20310517",
            {{"KONTO_WN", "210-0012-"}, {"OPIS_TRANS", "Korekta sprzedazy"}, {"KWOTA", "-12.30"},
             {"DATA_PLATN", "20310531"}, {"ROZL_WN", "F"}, {"TYP_TRANS", "l"}}) +
        rek("#0002", "FVK 1/2031", "20310517",
            {{"KONTO_MA", "730-0001-101"}, {"OPIS_TRANS", "Korekta sprzedazy"}, {"KWOTA", "-10.00"},
             {"DATA_PODAT", "20310517"}, {"STAWKA_POD", "2"}, {"TYP_TRANS", "l"}, {"RODZ_TRANS", "1"},
             {"PODATEK", "-2.30"}}) +
        rek("#0002", "FVK 1/2031", "20310517",
            {{"KONTO_MA", "221-0002-"}, {"OPIS_TRANS", "Sprzedaz - VAT"}, {"KWOTA", "-2.30"}}) +
        '\x1A';
    EXPECT_EQ(b, oczekiwane) << "run " << run;
  }
}

}  // namespace
