// The tax-book exchange file byte for byte: the head and end mark, the fields of a TaxBookLine and
// of each TaxBookLineExt mode at their positions, the amount slots per VAT code, Windows-1250 text
// (read back by Python's own codec), the address and country variants, names cut at their width
// with line breaks as blanks, numbers that do not fit, and a failed file that leaves an earlier one
// as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/datetime.h"
#include "registers/exports/plik_wymiany.h"
#include "support/temp_dir.h"

namespace {

using kv::Decimal;
using kv::DokumentWymiany;

// A literal that does not parse ends the test at value() instead of slipping in as some other
// amount.
Decimal D(const char* t) { return Decimal::Parse(t).value(); }

// The characters at 1-based column `pos`, `width` long.
std::string At(const std::string& line, std::size_t pos, std::size_t width) { return line.substr(pos - 1, width); }

// A sale of 15 March 2024 to a contractor with a street, post code, town and country.
DokumentWymiany Sprzedaz() {
  DokumentWymiany d;
  d.id = 2500001;
  d.lp = 1;
  // The three dates differ so that a field filled from the wrong one shows: 14 March is the sale,
  // 15 March the issue, 29 March the due day.
  d.dataSprzedazy = kv::DateToDay(2024, 3, 14);
  d.dataWystawienia = kv::DateToDay(2024, 3, 15);
  d.terminPlatnosci = kv::DateToDay(2024, 3, 29);
  d.numer = "FV 12/03/2024";
  d.nazwa = "Hurtownia Zielona Sp. z o.o.";
  d.nip = "7842105631";
  d.kodPocztowy = "60-161";
  d.ulica = "Głogowska 218";
  d.miejscowosc = "Poznań";
  d.symbolKraju = "PL";
  d.typDokumentu = "s";
  d.sygnatura = "FV";
  d.wartoscNetto = D("1000.00");
  return d;
}

// A line that cannot be built comes back empty with its reason in `blad`, so `blad` must stay
// empty here. The expectation does not stop the caller: on an empty line, reading a later column
// with At throws, because substr would start beyond the end.
std::string Line(const DokumentWymiany& d) {
  std::string blad;
  std::string l = kv::TaxBookLine(d, blad);
  EXPECT_EQ(blad, "");
  return l;
}
// The default descriptions of OpisyZdarzen{} apply here, and `tryb` from 0 to 3 decides how far
// the line is filled.
std::string Ext(const DokumentWymiany& d, int tryb) {
  std::string blad;
  std::string l = kv::TaxBookLineExt(d, tryb, kv::OpisyZdarzen{}, blad);
  EXPECT_EQ(blad, "");
  return l;
}

TEST(TaxBookLine, FieldsAtTheirPositions) {
  DokumentWymiany d = Sprzedaz();
  d.mp = 1;
  const std::string l = Line(d);
  // The length is checked first and stops the test, because the columns below have no meaning on a
  // shorter line and At would throw on it.
  ASSERT_EQ(l.size(), kv::kRekordRejestru);
  struct Pole {
    std::size_t pos, width;
    std::string bytes;
  };
  // The columns run without a gap from 1 to 272 and again from 489 to 517. Between them lie the 18
  // amount slots of 12 characters (273 + 216 = 489), which SlotsPerCode checks.
  const std::vector<Pole> pola = {
      {1, 8, "       1"},
      {9, 1, "0"},
      {10, 8, "20240314"},
      {18, 8, "20240314"},
      {26, 8, "20240315"},
      {34, 20, "FV 12/03/2024       "},
      {54, 70, "Hurtownia Zielona Sp. z o.o." + std::string(42, ' ')},
      {124, 50, "ul.G\xB3ogowska 218, 60-161 Pozna\xF1" + std::string(19, ' ')},
      {174, 40, "Sprzeda\xBF towar\xF3w" + std::string(24, ' ')},
      {214, 2, " 7"},
      {216, 9, std::string(9, ' ')},
      {225, 12, "     1000.00"},
      {237, 20, std::string(20, ' ')},
      {257, 1, "1"},
      {258, 13, "7842105631   "},
      {271, 1, "0"},
      {272, 1, " "},
      {489, 8, "20240314"},
      {497, 1, "1"},
      {498, 3, "PL "},
      {501, 17, std::string(17, ' ')},
  };
  for (const Pole& p : pola) EXPECT_EQ(At(l, p.pos, p.width), p.bytes) << "kolumna " << p.pos;
}

TEST(TaxBookLine, PurchaseCorrectionAndEvents) {
  struct Przypadek {
    const char* typ;
    bool korekta;
    const char* zdarzenie;
    const char* rodzaj;
    const char* strona;
    const char* flaga;
  };
  // Sale or purchase decides the kind (7 or 10) and the side at column 271 (0 or 1); the two
  // correction rows differ from their plain partners in the description and in the flag at column
  // 257, 2 instead of 1.
  for (const Przypadek& p : std::vector<Przypadek>{{"s", false, "Sprzeda\xBF towar\xF3w", " 7", "0", "1"},
                                                    {"ks", true, "Zwrot od odbiorcy", " 7", "0", "2"},
                                                    {"z", false, "Zakup towar\xF3w", "10", "1", "1"},
                                                    {"kz", true, "Zwrot do dostawcy", "10", "1", "2"}}) {
    DokumentWymiany d = Sprzedaz();
    d.typDokumentu = p.typ;
    d.korekta = p.korekta;
    // A negative net keeps its sign and its place for all four types: neither a purchase nor a
    // correction turns it round.
    d.wartoscNetto = D("-123.45");
    const std::string l = Line(d);
    EXPECT_EQ(At(l, 174, 40), p.zdarzenie + std::string(40 - std::string(p.zdarzenie).size(), ' ')) << p.typ;
    EXPECT_EQ(At(l, 214, 2), p.rodzaj) << p.typ;
    EXPECT_EQ(At(l, 271, 1), p.strona) << p.typ;
    EXPECT_EQ(At(l, 257, 1), p.flaga) << p.typ;
    EXPECT_EQ(At(l, 225, 12), "     -123.45") << p.typ;
  }
}

// Slot i at 273 + 12 (i - 1): which code's net or VAT lands where, in both forms.
TEST(TaxBookLine, SlotsPerCode) {
  DokumentWymiany d = Sprzedaz();
  // The n-th code gets a net of n * 100 and a VAT of n, so a value found in a slot names its code
  // and its part: 800.00 is the net of the eighth code, "6", and 8.00 its VAT. "zw " and "NP" also
  // show that letter case and trailing blanks do not matter.
  int n = 1;
  for (const char* kod : {"22", "12", "7", "0", "3", "zw ", "NP", "6", "5", "8", "23", "4", "--"}) {
    d.DodajKod(kod, Decimal(n * 100), Decimal(n));
    ++n;
  }
  auto slot = [](const std::string& l, int i) { return At(l, 273 + 12 * (i - 1), 12); };
  auto kw = [](const char* t) { return std::string(12 - std::string(t).size(), ' ') + t; };
  // Codes in order: 22=1, 12=2, 7=3, 0=4, 3=5, ZW=6, NP=7, 6=8, 5=9, 8=10, 23=11, 4=12, --=13.
  const std::vector<std::string> rejestr = {kw("100.00"), kw("200.00"), kw("300.00"), kw("400.00"), kw("500.00"),
                                            kw("0.00"),   kw("600.00"), kw("1.00"),   kw("2.00"),   kw("3.00"),
                                            kw("0.00"),   kw("5.00"),   kw("0.00"),   kw("0.00"),   kw("600.00"),
                                            kw("0.00"),   kw("0.00"),   kw("700.00")};
  // The two forms part at codes 12 and 6. TaxBookLine puts 12 in slots 2 and 9 and has no place
  // for 6; TaxBookLineExt gives slots 2 and 9 to 6 and moves 12 to slots 6 and 11. ZW goes to both
  // 7 and 15 in either form.
  const std::vector<std::string> eksport = {kw("100.00"), kw("800.00"), kw("300.00"), kw("400.00"), kw("500.00"),
                                            kw("200.00"), kw("600.00"), kw("1.00"),   kw("8.00"),   kw("3.00"),
                                            kw("2.00"),   kw("5.00"),   kw("0.00"),   kw("0.00"),   kw("600.00"),
                                            kw("0.00"),   kw("0.00"),   kw("700.00")};
  // Mode 3 is used because the fields after the country, read further down, are blank in mode 0.
  const std::string l = Line(d), e = Ext(d, 3);
  for (int i = 1; i <= 18; ++i) {
    EXPECT_EQ(slot(l, i), rejestr[i - 1]) << "TaxBookLine, pole " << i;
    EXPECT_EQ(slot(e, i), eksport[i - 1]) << "TaxBookLineExt, pole " << i;
  }
  // Mode 1 on: net and VAT of 5, 8, 23, 4; mode 2: net of "--".
  EXPECT_EQ(At(e, 511, 96), kw("900.00") + kw("9.00") + kw("1000.00") + kw("10.00") + kw("1100.00") + kw("11.00") +
                                kw("1200.00") + kw("12.00"));
  // "--" is the thirteenth code, hence 1300.00; this field comes right after the chain's
  // signature, which ends at column 677.
  EXPECT_EQ(At(e, 678, 12), kw("1300.00"));
  // The second argument -1 asks about TaxBookLine; 0 and above are modes of TaxBookLineExt. A code
  // can therefore be refused for one and accepted for the other, as 23 is from mode 1 and "--"
  // from mode 2.
  for (const char* kod : {"22", "12", "7", "0", "3", "ZW", "NP"}) EXPECT_TRUE(kv::KodMaMiejsce(kod, -1)) << kod;
  for (const char* kod : {"23", "8", "5", "6", "4", "--", "oo"}) EXPECT_FALSE(kv::KodMaMiejsce(kod, -1)) << kod;
  EXPECT_FALSE(kv::KodMaMiejsce("23", 0));
  EXPECT_TRUE(kv::KodMaMiejsce("23", 1));
  EXPECT_FALSE(kv::KodMaMiejsce("--", 1));
  EXPECT_TRUE(kv::KodMaMiejsce("--", 2));
}

// Two entries of one code add up instead of the later one replacing the first.
TEST(TaxBookLine, EntriesOfOneCodeAddUp) {
  DokumentWymiany d = Sprzedaz();
  d.DodajKod("22", D("100.10"), D("22.02"));
  // The trailing blank must not make this a second code: the nets give 150.10 in slot 1 and the
  // VAT 33.02 in slot 8, at 273 + 12 * 7 = 357.
  d.DodajKod("22 ", D("50.00"), D("11.00"));
  const std::string l = Line(d);
  EXPECT_EQ(At(l, 273, 12), "      150.10");
  EXPECT_EQ(At(l, 357, 12), "       33.02");
}

TEST(TaxBookLine, AddressAndCountryVariants) {
  struct Przypadek {
    const char* ulica;
    const char* kod;
    const char* kraj;
    std::string adresLinii, adresEksportu, krajLinii, krajEksportu;
  };
  // TaxBookLine puts "ul." before a street that lacks it, while TaxBookLineExt takes the street as
  // it stands. Without a street the comma goes too; without a post code its two surrounding blanks
  // stay. The country is left-aligned and may be blank in the first form; in the second it is
  // right-aligned and an empty one becomes PL.
  for (const Przypadek& p : std::vector<Przypadek>{
           {"Polna 1", "00-950", "PL", "ul.Polna 1, 00-950 Pozna\xF1", "Polna 1, 00-950 Pozna\xF1", "PL ", " PL"},
           {"", "00-950", "", "00-950 Pozna\xF1", "00-950 Pozna\xF1", "   ", " PL"},
           {"Polna 1  ", "", "DE", "ul.Polna 1,  Pozna\xF1", "Polna 1,  Pozna\xF1", "DE ", " DE"},
           {"ul. Polna 1", "00-950", "CZ", "ul. Polna 1, 00-950 Pozna\xF1", "ul. Polna 1, 00-950 Pozna\xF1", "CZ ",
            " CZ"}}) {
    DokumentWymiany d = Sprzedaz();
    d.ulica = p.ulica;
    d.kodPocztowy = p.kod;
    d.symbolKraju = p.kraj;
    const std::string l = Line(d), e = Ext(d, 0);
    // The padding needs expected texts of at most 50 characters, since the unsigned difference
    // would wrap round on a longer one.
    EXPECT_EQ(At(l, 124, 50), p.adresLinii + std::string(50 - p.adresLinii.size(), ' ')) << p.ulica;
    EXPECT_EQ(At(e, 124, 50), p.adresEksportu + std::string(50 - p.adresEksportu.size(), ' ')) << p.ulica;
    EXPECT_EQ(At(l, 498, 3), p.krajLinii);
    EXPECT_EQ(At(e, 508, 3), p.krajEksportu);
  }
}

TEST(TaxBookLine, NamesCutAndLineBreaksAsBlanks) {
  DokumentWymiany d = Sprzedaz();
  d.nazwa = "Przedsiębiorstwo\r\nWielobranżowe\tHandel\nUsługi " + std::string(60, 'x');
  // The literal is split after \xEA because the following "b" would be read as another hex digit.
  // CR LF gives one blank, not two. The words take 45 characters, so the cut at 70 keeps 25 of the
  // 60 x; the width counts Windows-1250 characters, not UTF-8 bytes.
  const std::string oczekiwana =
      std::string("Przedsi\xEA" "biorstwo Wielobran\xBF" "owe Handel Us\xB3ugi ") + std::string(60, 'x');
  for (const std::string& l : {Line(d), Ext(d, 0)}) EXPECT_EQ(At(l, 54, 70), oczekiwana.substr(0, 70));
  // Other texts too: a number with a line break, a signature of more than 5 characters.
  d.numer = "FV\r\n1/2024";
  d.sygnaturaPoczatku = "FVkoryg";
  const std::string e = Ext(d, 1);
  EXPECT_EQ(At(e, 34, 20), "FV 1/2024           ");
  EXPECT_EQ(At(e, 673, 5), "FVkor");
}

TEST(TaxBookLineExt, ModesEndAtTheirLengths) {
  DokumentWymiany d = Sprzedaz();
  // Optional fields are filled throughout, so one written beyond the end of its mode would show up
  // among the blanks.
  d.sygnatura = "FUE";
  d.potwierdzonyUe = 1;
  d.trojstronny = 1;
  d.mp = 1;
  d.marzowy = 1;
  d.marza1 = D("12.50");
  d.marza2 = D("-3.00");
  d.numerKorygowanego = "FV 3/02/2024";
  d.rodzajZaliczki = 2;
  d.numerPoprzedniejZaliczki = "FZAL 1/2024";
  d.sygnaturaPoczatku = "FUE";
  d.wewnetrzny = 1;
  d.pesel = "85010112345";
  d.platnikVat = 1;
  for (int tryb = 0; tryb <= 3; ++tryb) {
    const std::string e = Ext(d, tryb);
    ASSERT_EQ(e.size(), kv::kRekordEksportu);
    // Going by the columns read in this test, the modes end at 510, 677, 690 and 711. The record
    // keeps its full length in every mode, with blanks after that end.
    const std::size_t koniec = kv::DlugoscLiniiEksportu(tryb);
    EXPECT_EQ(e.substr(koniec), std::string(kv::kRekordEksportu - koniec, ' ')) << "tryb " << tryb;
    // Mode 0 ends with the country, mode 1 with the chain's signature, modes 2 and 3 with a digit.
    const std::vector<std::string> ostatnie = {" PL", "FUE  ", "1", "1"};
    EXPECT_EQ(e.substr(koniec - ostatnie[tryb].size(), ostatnie[tryb].size()), ostatnie[tryb]) << "tryb " << tryb;
    EXPECT_EQ(At(e, 174, 40), "Sprzeda\xBF towar\xF3w i us\xB3ug" + std::string(16, ' '));
    // Sale day, due day, then 14, which equals the days from 15 to 29 March, one digit and the
    // right-aligned country.
    EXPECT_EQ(At(e, 489, 22), "2024031420240329141 PL");
  }
  const std::string e = Ext(d, 3);
  EXPECT_EQ(At(e, 607, 25), "1       12.50       -3.00");
  EXPECT_EQ(At(e, 632, 20), "FV 3/02/2024        ");
  EXPECT_EQ(At(e, 652, 1), "2");
  EXPECT_EQ(At(e, 653, 25), "FZAL 1/2024         FUE  ");
  EXPECT_EQ(At(e, 690, 1), "1");
  EXPECT_EQ(At(e, 691, 21), "85010112345         1");
}

TEST(TaxBookLineExt, DescriptionAndKindBySignature) {
  // Each description is a short text of its own, so the result shows which member was picked.
  kv::OpisyZdarzen o{"P", "R", "FS", "FZ", "KS", "KZ"};
  struct Przypadek {
    const char* sygnatura;
    bool potwierdzony;
    const char* opis;
    int rodzaj;
  };
  // A trailing "k" turns FV and FZ into their corrections but leaves PR as it is, and trailing
  // blanks are ignored. FUE is kind 4 when confirmed and 3 when not. A signature that matches
  // nothing, such as FN, gives an empty description and kind 0.
  for (const Przypadek& p : std::vector<Przypadek>{{"PR", false, "P", 3},   {"PRk", false, "P", 3},
                                                    {"RZ", false, "R", 3},   {"FV  ", false, "FS", 3},
                                                    {"FZ", false, "FZ", 1},  {"FVk", false, "KS", 3},
                                                    {"FZk", false, "KZ", 1}, {"FUE", true, "FS", 4},
                                                    {"FUE", false, "FS", 3}, {"FZUE", false, "FZ", 2},
                                                    {"FW", false, "FS", 5},  {"FR", false, "FZ", 1},
                                                    {"FN", false, "", 0}}) {
    const kv::OpisRodzaju r = kv::OpisPoSygnaturze(p.sygnatura, p.potwierdzony, o);
    EXPECT_EQ(r.opis, p.opis) << p.sygnatura;
    EXPECT_EQ(r.rodzaj, p.rodzaj) << p.sygnatura;
  }
}

TEST(FieldForms, DatesAmountsAndCountersThatDoNotFit) {
  EXPECT_EQ(kv::PoleDaty(0), "        ");
  EXPECT_EQ(kv::PoleKwoty(D("-123.45")), "     -123.45");
  EXPECT_EQ(kv::PoleKwoty(D("0")), "        0.00");
  EXPECT_EQ(kv::PoleKwoty(D("999999999.99")), "999999999.99");
  EXPECT_EQ(kv::PoleKwoty(D("-99999999.99")), "-99999999.99");
  // One character decides: -99999999.99 fills the 12 columns, -100000000.00 needs 13 and gives an
  // empty field, never a cut number.
  EXPECT_EQ(kv::PoleKwoty(D("-100000000.00")), "");
  EXPECT_EQ(kv::PoleLicznika(99'999'999), "99999999");
  EXPECT_EQ(kv::PoleLicznika(100'000'000), "");

  DokumentWymiany d = Sprzedaz();
  std::string blad;
  d.lp = 100'000'000;
  EXPECT_EQ(kv::TaxBookLine(d, blad), "");
  EXPECT_NE(blad.find("FV 12/03/2024"), std::string::npos) << blad;
  // The counter is made valid again so that the amount, 13 characters long, is the one reason left
  // for the second failure.
  d.lp = 1;
  d.DodajKod("22", D("1000000000.00"), D("0"));
  blad.clear();
  EXPECT_EQ(kv::TaxBookLineExt(d, 0, {}, blad), "");
  EXPECT_NE(blad.find("1000000000.00"), std::string::npos) << blad;
}

// Polish letters and typographic characters as Python's cp1250 codec reads them back.
TEST(FieldForms, Windows1250ReadBackByPython) {
  kvtest::TempDir dir;
  const std::string tekst = "Zażółć gęślą jaźń ŻÓŁĆ „Ü” – €1 ∑";
  // The field goes through a file as raw bytes, and Python writes to stdout.buffer, so no console
  // encoding comes between the two.
  kvtest::WriteFile(dir.file("t.bin"), kv::PoleTekstu(tekst, 40));
  const auto r = kvtest::RunProgram(kvtest::PythonProgram(),
                                    {"-c", "import sys; sys.stdout.buffer.write(open(sys.argv[1],'rb').read()"
                                           ".decode('cp1250').encode('utf-8'))",
                                     dir.file("t.bin").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Every character the code page has stays itself (quotes, dash, euro); the sum sign it lacks is "?".
  const std::string oczekiwany = "Zażółć gęślą jaźń ŻÓŁĆ „Ü” – €1 ?";
  // 33 is the number of characters in the text, counted by hand, because size() would count UTF-8
  // bytes.
  EXPECT_EQ(r.out, oczekiwany + std::string(40 - 33, ' '));
}

TEST(TaxBookExchangeFile, EmptyFileAndOneLine) {
  kvtest::TempDir dir;
  const std::string plik = dir.file("pusty.wpm").string();
  kv::TaxBookExchangeFile f;
  ASSERT_TRUE(f.Utworz(plik)) << f.Blad();
  ASSERT_TRUE(f.Zakoncz()) << f.Blad();
  EXPECT_EQ(kvtest::ReadFile(plik), std::string("\r\n\xFF", 3));

  const std::string jeden = dir.file("jeden.wpm").string();
  kv::TaxBookExchangeFile g;
  ASSERT_TRUE(g.Utworz(jeden));
  std::string blad;
  ASSERT_TRUE(kv::ZapiszLinieRejestru(g, Sprzedaz(), blad)) << blad;
  ASSERT_TRUE(g.Zakoncz());
  const std::string bajty = kvtest::ReadFile(jeden);
  // Two bytes of head, 517 of record, two for its CR LF and one end mark; the record's line end
  // therefore starts at 519.
  ASSERT_EQ(bajty.size(), 2 + 517 + 2 + 1);
  EXPECT_EQ(bajty.substr(519, 3), "\r\n\xFF");
}

// A file that cannot be made, or one given up on, leaves the earlier file as it was.
TEST(TaxBookExchangeFile, FailureLeavesEarlierFile) {
  kvtest::TempDir dir;
  kv::TaxBookExchangeFile f;
  EXPECT_FALSE(f.Utworz(dir.file("brak/plik.wpm").string()));
  EXPECT_NE(f.Blad().find("brak"), std::string::npos) << f.Blad();

  const std::string plik = dir.file("stary.wpm").string();
  kvtest::WriteFile(plik, "poprzedni");
  {
    // The inner block destroys the writer before the folder is looked at, so the checks also cover
    // what its destructor does.
    kv::TaxBookExchangeFile g;
    ASSERT_TRUE(g.Utworz(plik));
    std::string blad;
    ASSERT_TRUE(kv::ZapiszLinieRejestru(g, Sprzedaz(), blad));
    g.Porzuc();
  }
  EXPECT_EQ(kvtest::ReadFile(plik), "poprzedni");
  // Exactly one file may remain: neither the failed creation nor the abandoned one leaves a
  // working file or a new folder behind.
  std::size_t pliki = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++pliki;
  EXPECT_EQ(pliki, 1u);
}

TEST(ZbieraczDokumentow, RowsIntoDocuments) {
  std::vector<std::pair<double, std::int64_t>> zapisane;
  // The callback gets a document once its rows are complete, already numbered; returning true lets
  // the collecting go on.
  kv::ZbieraczDokumentow z([&](DokumentWymiany& d) {
    zapisane.emplace_back(d.id, d.lp);
    return true;
  });
  // Equal ids in neighbouring rows form one document. The order of arrival is kept, not sorted: 7,
  // 3, 9 become numbers 1, 2, 3.
  for (double id : {7.0, 7.0, 7.0, 3.0, 9.0, 9.0}) {
    ASSERT_TRUE(z.Wiersz(id, [](DokumentWymiany&) {}));
    z.Biezacy().DodajKod("23", Decimal(1), Decimal(0));
  }
  ASSERT_TRUE(z.Koniec());
  EXPECT_EQ(zapisane, (std::vector<std::pair<double, std::int64_t>>{{7, 1}, {3, 2}, {9, 3}}));
  // This callback would report a failure, yet Koniec succeeds: without rows there is no document
  // to hand over.
  kv::ZbieraczDokumentow pusty([](DokumentWymiany&) { return false; });
  EXPECT_TRUE(pusty.Koniec());
  EXPECT_EQ(pusty.Dokumenty(), 0);
}

}  // namespace
