/*
 * Writes marked sales documents into fixed-width text files, one for each currency and sign that
 * has usable documents. Wykonaj() lists the currencies and makes two passes over each; a pass
 * turns query rows into records and appends them to a FactoringFile, which counts and sums them
 * for its trailer. Files are opened on the first usable record and put in place together at the
 * end, after which the delivery numbers are stored. A failure or a refusal before that point goes
 * through Przerwij(), which hands back the numbers the run started with.
 */
#include "registers/exports/plik_faktoringu.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

#include "frame/printout_helpers.h"
#include "platform/db/connection.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/messages.h"
#include "registers/exports/plik_wymiany.h"
#include "shared/run_data.h"

namespace kv {

namespace {

using kelda::Access;

std::string BezKoncowychSpacji(std::string_view s) { return std::string(utf8::Clip(s)); }

// The digits of `n` zero-filled to `szerokosc`; "" when it does not fit or is negative.
std::string Cyfry(std::int64_t n, std::size_t szerokosc) {
  // The empty string is the sign of refusal that callers test for. In a width of 3, 49 gives
  // "049", while 1000 and -1 give "".
  if (n < 0) return {};
  std::string s = std::to_string(n);
  if (s.size() > szerokosc) return {};
  return std::string(szerokosc - s.size(), '0') + s;
}

// The record being built: 274 blanks with CR LF at its end, fields put at their offsets.
class Rekord {
 public:
  Rekord() : bufor_(kRekordFaktoringu, ' ') {
    bufor_[272] = '\r';
    bufor_[273] = '\n';
  }
  // Replaces as many bytes as it puts in, so the following fields stay at their offsets. The width
  // is not checked here: longer text would run over the next field, so callers pass values already
  // cut or filled to size.
  void Pole(std::size_t offset, std::string_view bajty) { bufor_.replace(offset, bajty.size(), bajty); }
  std::string& Bufor() { return bufor_; }

 private:
  std::string bufor_;
};

struct Litera {
  std::string_view polska;
  char zwykla;
};
constexpr std::array<Litera, 18> kLitery = {{{"ą", 'a'}, {"ć", 'c'}, {"ę", 'e'}, {"ł", 'l'}, {"ń", 'n'},
                                             {"ó", 'o'}, {"ś", 's'}, {"ź", 'z'}, {"ż", 'z'}, {"Ą", 'A'},
                                             {"Ć", 'C'}, {"Ę", 'E'}, {"Ł", 'L'}, {"Ń", 'N'}, {"Ó", 'O'},
                                             {"Ś", 'S'}, {"Ź", 'Z'}, {"Ż", 'Z'}}};

constexpr const char* kKomunikatPoczatek = "Zakończono generację plików.|Wygenerowano następujące pliki:||";

std::string Liczba(long long n) { return std::to_string(n); }

}  // namespace

std::string ELIMINACJAPOLSKICHLITER(std::string_view tekst) {
  // Walks the text byte by byte. A match adds one plain letter and skips both bytes of the Polish
  // one; anything else is copied a byte at a time, so other multi-byte characters come through
  // whole. "Łódź" goes in as 7 bytes and comes out as the 4 bytes "Lodz".
  std::string r;
  r.reserve(tekst.size());
  for (std::size_t i = 0; i < tekst.size();) {
    bool zamieniono = false;
    // Every Polish letter is two bytes in UTF-8, its lead byte 0xC3, 0xC4 or 0xC5.
    if (i + 1 < tekst.size()) {
      for (const Litera& l : kLitery) {
        if (tekst.compare(i, l.polska.size(), l.polska) == 0) {
          r += l.zwykla;
          i += l.polska.size();
          zamieniono = true;
          break;
        }
      }
    }
    if (!zamieniono) r += tekst[i++];
  }
  return r;
}

std::string SymbolWalutyFaktoringu(std::string_view symbol) {
  // Leading blanks go too, so a symbol of blanks only also becomes "PLN". Case is kept: "eur"
  // stays "eur" and then has no code.
  std::string s = BezKoncowychSpacji(symbol);
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s.empty() ? std::string("PLN") : s;
}

std::optional<int> KodWalutyFaktoringu(std::string_view symbol) {
  static const std::array<std::pair<std::string_view, int>, 9> kKody = {
      {{"PLN", 0}, {"USD", 1}, {"SEK", 2}, {"CZK", 5}, {"GBP", 9}, {"HUF", 11}, {"DKK", 17}, {"NOK", 20}, {"EUR", 36}}};
  const std::string s = SymbolWalutyFaktoringu(symbol);
  for (const auto& [sym, kod] : kKody)
    if (s == sym) return kod;
  // No code is not an error for the run: Wykonaj() leaves the currency out and names it in the
  // closing message.
  return std::nullopt;
}

std::string PoleKwotyFaktoringu(const Decimal& kwota, bool ujemny) {
  constexpr std::size_t kSzerokosc = 15;
  // Rounding comes before the length is measured. In a negative file 50 becomes "50,00", is filled
  // to 14 characters and gets the minus: "-00000000050,00". The largest amounts that fit have 12
  // digits before the comma without a minus and 11 with one.
  const Decimal k = kwota.rounded(2);
  std::string cyfry = (k.isNegative() ? -k : k).toString(2);
  for (char& c : cyfry)
    if (c == '.') c = ',';
  // An amount below zero gets its minus even in a positive file, and in a negative file the minus
  // is written whatever the amount's own sign.
  const bool minus = ujemny || k.isNegative();
  const std::size_t miejsce = kSzerokosc - (minus ? 1 : 0);
  if (cyfry.size() > miejsce) return {};
  return (minus ? "-" : "") + std::string(miejsce - cyfry.size(), '0') + cyfry;
}

std::string NazwaPlikuFaktoringu(std::string_view katalog, int klient, bool ujemny, int numer) {
  // Separators at the end are dropped so that the name gets exactly one, but a lone "/" is kept
  // and then not doubled. Client 49 and number 7 give "049f007.txt" in a positive file.
  std::string folder = BezKoncowychSpacji(katalog);
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  char nazwa[32];
  // %03d sets only a least width, so a four-digit number would lengthen the name. Wykonaj() checks
  // the client and Otworz() the delivery number before they come here.
  std::snprintf(nazwa, sizeof nazwa, "%03d%c%03d.txt", klient, ujemny ? 'k' : 'f', numer);
  return folder + (folder == "/" ? "" : "/") + nazwa;
}

std::string RekordFaktoringu(const DokumentFaktoringu& d, int klient, bool ujemny, int kodWaluty, std::string& blad) {
  // The three values that may not fit are worked out before the record is started, so a refusal
  // returns nothing half built. The client is not tested here: above 999 its field would stay
  // blank, which is why Wykonaj() checks it first.
  const std::string opis = "Dokument " + d.numer + " (id " + Liczba(static_cast<long long>(d.id)) + ")";
  const std::string platnik = Cyfry(static_cast<std::int64_t>(d.platnik), 9);
  if (platnik.empty()) {
    blad = opis + ": identyfikator płatnika " + Liczba(static_cast<long long>(d.platnik)) +
           " nie mieści się w 9 cyfrach.";
    return {};
  }
  const std::string kwota = PoleKwotyFaktoringu(d.kwota, ujemny);
  if (kwota.empty()) {
    blad = opis + ": kwota " + d.kwota.toString(2) + " nie mieści się w 15 znakach.";
    return {};
  }
  // A negative file carries a constant here, so the due date cannot refuse the document. In a
  // positive file a due date before the issue date gives a negative count, which Cyfry() refuses.
  const std::string dni = ujemny ? std::string("506") : Cyfry(d.dniTerminu, 3);
  if (dni.empty()) {
    blad = opis + ": termin płatności " + Liczba(d.dniTerminu) + " dni nie mieści się w 3 cyfrach (0-999).";
    return {};
  }
  Rekord r;
  r.Pole(0, ujemny ? "GUT" : "REC");
  r.Pole(4, "001");
  r.Pole(8, Cyfry(klient, 3));
  r.Pole(11, "K");
  r.Pole(13, platnik);
  r.Pole(22, PoleTekstu(d.numer, 10));
  const CivilDate data = DayToDate(d.dataWystawienia);
  char ddmmrr[16];
  // The remainders keep each part to two digits and the field to six bytes: 5 March 2024 gives
  // "050324".
  std::snprintf(ddmmrr, sizeof ddmmrr, "%02d%02d%02d", data.day % 100, data.month % 100, data.year % 100);
  r.Pole(33, ddmmrr);
  r.Pole(39, kwota);
  r.Pole(55, "000");
  r.Pole(59, dni);
  r.Pole(63, Cyfry(kodWaluty, 3));
  r.Pole(66, PoleTekstu(ELIMINACJAPOLSKICHLITER(d.nazwa), 40));
  r.Pole(106, PoleTekstu(ELIMINACJAPOLSKICHLITER(d.ulica), 40));
  // The postal code loses its trailing blanks first, so exactly one blank stands between it and
  // the town.
  r.Pole(146, PoleTekstu(ELIMINACJAPOLSKICHLITER(BezKoncowychSpacji(d.kodPocztowy) + " " + d.miejscowosc), 40));
  r.Pole(187, "00000");
  r.Pole(193, "000000");
  // Bufor() returns a reference, so without the move the record would be copied.
  return std::move(r.Bufor());
}

std::string StopkaFaktoringu(int klient, bool ujemny, const Decimal& suma, std::int64_t rekordy) {
  const std::string kwota = PoleKwotyFaktoringu(suma, ujemny);
  // The count has five digits, so a file can hold at most 99,999 records; three records give
  // "00003".
  const std::string liczba = Cyfry(rekordy, 5);
  if (kwota.empty() || liczba.empty()) return {};
  Rekord r;
  r.Pole(0, "END");
  r.Pole(4, "001");
  r.Pole(8, Cyfry(klient, 3));
  r.Pole(39, kwota);
  r.Pole(187, liczba);
  return std::move(r.Bufor());
}

bool FactoringFile::Utworz(const std::string& plik, bool ujemny, int klient) {
  // All the state of an earlier file is reset, since the trailer is built from these fields. When
  // creation fails blad_ stays empty, and Blad() then gives the replacement file's own error.
  ujemny_ = ujemny;
  klient_ = klient;
  rekordy_ = 0;
  suma_ = Decimal();
  blad_.clear();
  return plik_.Create(plik) == runtime::ReplacementFile::Problem::None;
}

bool FactoringFile::Dopisz(std::string_view rekord, const Decimal& kwota) {
  if (!plik_.Write(rekord)) return false;
  // Count and sum grow only after a successful write, so the trailer covers exactly the records
  // that went into the file.
  ++rekordy_;
  suma_ += kwota;
  return true;
}

bool FactoringFile::Zakoncz() {
  // Writes the trailer but does not put the file in place; that waits for the other files of the
  // run. Only a trailer that does not fit sets blad_, while a failed write is reported through the
  // replacement file's error.
  const std::string stopka = StopkaFaktoringu(klient_, ujemny_, suma_, rekordy_);
  if (stopka.empty()) {
    blad_ = "Suma pliku " + plik_.Target() + " (" + suma_.toString(2) + ") albo liczba jego rekordów (" +
            Liczba(rekordy_) + ") nie mieści się w rekordzie końcowym.";
    return false;
  }
  return plik_.Write(stopka);
}

NumeryDoreczen NastepneNumeryDoreczen(double firma, int rok) {
  NumeryDoreczen n;
  auto& numeracja = Access<kelda::NUMERACJA>();
  numeracja.Open();
  for (const auto& [rodzaj, numer] : {std::pair{kSeriaDodatnich, &n.plus}, std::pair{kSeriaUjemnych, &n.minus}}) {
    // NUM is one global record, so the whole key is set again for each series. A stored 6 gives 7
    // as the next number, and a missing row gives 1.
    kelda::NUM.ID_FIRMY = firma;
    kelda::NUM.ID_MAGAZYNU = 0;
    kelda::NUM.RODZAJ = rodzaj;
    kelda::NUM.ROK = rok;
    kelda::NUM.PODRODZAJ = 0;
    *numer = numeracja.TryFetch(kelda::PK_NUMERACJA) == 0 ? kelda::NUM.NUMER + 1 : 1;
  }
  numeracja.Close();
  return n;
}

std::string ZapiszSerieDoreczen(double firma, int rok, int ostatniPlus, int ostatniMinus) {
  auto& numeracja = Access<kelda::NUMERACJA>();
  numeracja.Open();
  std::string blad;
  for (const auto& [rodzaj, ostatni] : {std::pair{kSeriaDodatnich, ostatniPlus}, std::pair{kSeriaUjemnych, ostatniMinus}}) {
    kelda::NUM.ID_FIRMY = firma;
    kelda::NUM.ID_MAGAZYNU = 0;
    kelda::NUM.RODZAJ = rodzaj;
    kelda::NUM.ROK = rok;
    kelda::NUM.PODRODZAJ = 0;
    const bool jest = numeracja.TryFetch(kelda::PK_NUMERACJA) == 0;
    const int zapisany = jest ? kelda::NUM.NUMER : 0;
    // A series that gave no file in its first run comes here with 0 and no row, so nothing is
    // inserted for it.
    if (ostatni <= zapisany) continue;  // a series never goes back
    kelda::NUM.NUMER = ostatni;
    const int kod = jest ? numeracja.Update() : numeracja.Insert();
    // A failure in one series does not stop the other from being stored; the text of the first
    // failure is kept.
    if (kod != 0 && blad.empty())
      blad = "Nie zapisano numeracji doręczeń (rodzaj " + Liczba(rodzaj) + ", rok " + Liczba(rok) + "): " +
             ERROR();
  }
  numeracja.Close();
  return blad;
}

namespace {

// One run of "Generuj pliki": the files stay beside their targets until every one is complete.
class PrzebiegFaktoringu {
 public:
  // The order is held by reference and has to outlive the run. The result starts with the order's
  // numbers, which Otworz() moves on with each file.
  explicit PrzebiegFaktoringu(const ZlecenieFaktoringu& z) : z_(z) {
    wynik_.nrPlus = z.nrPlus;
    wynik_.nrMinus = z.nrMinus;
  }

  WynikFaktoringu Wykonaj() {
    // The client and the delivery numbers are written in three digits each.
    if (z_.klient < 0 || z_.klient > 999)
      return Przerwij("Numer klienta w Handlowym-Hellerze (" + Liczba(z_.klient) + ") musi mieć najwyżej trzy cyfry.");
    auto polaczenie = db::DefaultConnection();
    if (!polaczenie) return Przerwij("Brak połączenia z bazą danych.");
    // A plain pointer is enough because `polaczenie` keeps the connection alive until Wykonaj()
    // returns, and the passes run within it.
    c_ = polaczenie.get();
    std::vector<std::string> waluty;
    std::string nieznane;
    try {
      auto rs = c_->query("select dh.sym_wal from DOKUMENT_HANDLOWY dh inner join KONTRAHENT k on (dh.id_platnika = "
                          "k.id_kontrahenta) inner join ZAZNACZONE z on (z.id = dh.id_dokumentu_handlowego and "
                          "z.uzycie = 4 and z.id_sesji = " +
                          Liczba(static_cast<long long>(z_.uzytkownik)) + ") group by dh.sym_wal order by dh.sym_wal");
      std::set<std::string> byly;
      while (rs->next()) {
        // An empty symbol and "PLN" are one currency: its documents go into one pair of files.
        const std::string s = SymbolWalutyFaktoringu(rs->text(0));
        // The set finds repeats while the vector keeps the order of the query. A second "PLN"
        // entry would run the same select again and write the same documents into another pair of
        // files.
        if (byly.insert(s).second) waluty.push_back(s);
      }
    } catch (const db::DbError& e) {
      return Przerwij(std::string("Nie odczytano walut zaznaczonych dokumentów.|") + e.what());
    }
    std::string pominiete;
    for (const std::string& w : waluty) {
      const auto kod = KodWalutyFaktoringu(w);
      if (!kod) {
        nieznane += (nieznane.empty() ? "" : ", ") + w;
        continue;
      }
      for (bool ujemny : {false, true})
        if (!Przebieg(w, *kod, ujemny, pominiete)) return Porzuc();
    }
    // Every file complete: into their places, then the series.
    {
      // The list only borrows the files; pliki_ goes on owning them. The numbers are stored after
      // the commit, so a failed commit uses up none of them.
      std::vector<runtime::ReplacementFile*> doZatwierdzenia;
      for (auto& p : pliki_) doZatwierdzenia.push_back(&p->Wymiana());
      if (std::string blad; !runtime::ReplacementFile::CommitAll(doZatwierdzenia, blad))
        return Przerwij("Nie zapisano plików eksportu; pliki, które były w folderze, pozostały bez zmian.|" + blad);
    }
    // The series belongs to the year of the operation date, not to the years of the documents.
    const int rok = DayToDate(z_.dataOperacji).year;
    // The result holds the next free numbers, so the last used ones are one less. The files are
    // already in place here, so a failure to store is only added to the message and the run still
    // counts as completed.
    if (const std::string e = ZapiszSerieDoreczen(z_.firma, rok, wynik_.nrPlus - 1, wynik_.nrMinus - 1); !e.empty())
      komunikat_ += "|" + e;
    for (const auto& p : pliki_) {
      wynik_.pliki.push_back(p->Plik());
      NAZWAPLIKUEKSPORTU = p->Plik();
    }
    if (!nieznane.empty())
      komunikat_ += "|Pominięto dokumenty w walutach bez kodu w Handlowym-Hellerze: " + nieznane + ".";
    if (!pominiete.empty()) komunikat_ += "|Pominięto dokumenty:" + pominiete;
    wynik_.komunikat = kKomunikatPoczatek + komunikat_;
    wynik_.zakonczono = true;
    return wynik_;
  }

 private:
  const ZlecenieFaktoringu& z_;
  db::Connection* c_ = nullptr;
  WynikFaktoringu wynik_;
  std::vector<std::unique_ptr<FactoringFile>> pliki_;
  std::string komunikat_;
  std::string blad_;

  std::string Zapytanie(const std::string& waluta, bool ujemny) const {
    const bool pln = waluta == "PLN";
    // PLN documents are taken by their local gross value, others by the value in their own
    // currency. The sign is that of the gross value times rodzaj_plat: -100 with -1 counts as
    // positive and is written as 100 through abs(), while 100 with -1 goes to the negative file as
    // -100. A product of zero falls into neither pass. Przebieg() reads the columns by position,
    // so their order must match there.
    const std::string brutto = pln ? "dh.wartosc_brutto" : "dh.wartosc_brutto_wal";
    return "select dh.id_platnika, dh.numer, dh.data_wystawienia, " +
           (ujemny ? brutto + "*dh.rodzaj_plat" : "abs(" + brutto + ")") +
           ", dh.termin_plat, k.nazwa_pelna, k.ulica_lokal, k.kod_pocztowy, k.miejscowosc, dh.id_dokumentu_handlowego"
           " from DOKUMENT_HANDLOWY dh inner join KONTRAHENT k on (dh.id_platnika = k.id_kontrahenta) inner join "
           "ZAZNACZONE z on (z.id = dh.id_dokumentu_handlowego and z.uzycie = 4 and z.id_sesji = " +
           Liczba(static_cast<long long>(z_.uzytkownik)) + ") where (" + brutto + "*dh.rodzaj_plat) " +
           (ujemny ? "< 0 " : "> 0 ") +
           (pln ? std::string("and dh.dok_wal = 0") : "and dh.dok_wal = 1 and dh.sym_wal = '" + PodwojApostrofy(waluta) + "'") +
           " order by dh.id_dokumentu_handlowego";
  }

  // One pass: the documents of a currency and sign into a file of their own (none without one).
  bool Przebieg(const std::string& waluta, int kod, bool ujemny, std::string& pominiete) {
    // The file is opened only at the first record that could be built. A pass with no documents,
    // or with refused ones only, creates no file and uses no delivery number.
    FactoringFile* plik = nullptr;
    try {
      auto rs = c_->query(Zapytanie(waluta, ujemny));
      while (rs->next()) {
        DokumentFaktoringu d;
        d.platnik = Value(rs->text(0)).toDouble();
        d.numer = rs->text(1);
        d.dataWystawienia = static_cast<DayNumber>(Value(rs->text(2)).toDouble());
        // Text that is not a number counts as zero. Rounding here means the record and the running
        // sum use the same value, so the trailer equals the sum of the printed amounts.
        d.kwota = Decimal::Parse(rs->text(3)).value_or(Decimal()).rounded(2);
        // Both dates are day numbers, so the difference is the count of days: 80014 less 80000
        // gives 14.
        d.dniTerminu = static_cast<std::int64_t>(Value(rs->text(4)).toDouble()) - d.dataWystawienia;
        d.nazwa = rs->text(5);
        d.ulica = rs->text(6);
        d.kodPocztowy = rs->text(7);
        d.miejscowosc = rs->text(8);
        d.id = Value(rs->text(9)).toDouble();
        std::string blad;
        const std::string rekord = RekordFaktoringu(d, z_.klient, ujemny, kod, blad);
        if (rekord.empty()) {
          // A refused document is listed for the closing message and left out of the file, its
          // count and its total; the run goes on.
          pominiete += "|" + blad;
          continue;
        }
        if (!plik && !(plik = Otworz(waluta, ujemny))) return false;
        if (z_.przedZapisem) {
          if (std::string e = z_.przedZapisem(plik->Plik()); !e.empty()) {
            blad_ = "Błąd zapisu pliku " + plik->Plik() + ".|" + e;
            return false;
          }
        }
        if (!plik->Dopisz(rekord, d.kwota)) {
          blad_ = "Błąd zapisu pliku " + plik->Plik() + ".|" + plik->Blad();
          return false;
        }
      }
    } catch (const db::DbError& e) {
      blad_ = std::string("Nie odczytano dokumentów w walucie ") + waluta + ".|" + e.what();
      return false;
    }
    if (!plik) return true;
    if (!plik->Zakoncz()) {
      blad_ = "Błąd zapisu pliku " + plik->Plik() + ".|" + plik->Blad();
      return false;
    }
    std::string symbol = waluta;
    symbol.resize(std::max<std::size_t>(symbol.size(), 5), ' ');
    komunikat_ += plik->Plik() + (ujemny ? " - Dokumenty ujemne dla waluty " : " - Dokumenty dodatnie dla waluty ") +
                  symbol + "|";
    return true;
  }

  // The file of the series' current number, which then grows; an existing file only when the
  // person agrees to replace it.
  FactoringFile* Otworz(const std::string& waluta, bool ujemny) {
    // A reference into the result, so raising it below changes the number the next file of this
    // sign gets and the one the window receives. It is raised only once the file is created.
    int& numer = ujemny ? wynik_.nrMinus : wynik_.nrPlus;
    if (numer < 0 || numer > 999) {
      blad_ = "Numer doręczenia " + Liczba(numer) + " (" + (ujemny ? "dokumenty ujemne" : "dokumenty dodatnie") +
              ") nie mieści się w trzech cyfrach.";
      return nullptr;
    }
    const std::string nazwa = NazwaPlikuFaktoringu(z_.katalog, z_.klient, ujemny, numer);
    std::error_code ec;
    // With the error code given, a failed check does not throw and counts as no such file; the
    // creation below then reports the problem.
    if (std::filesystem::exists(nazwa, ec)) {
      const bool zastap = z_.zastapic ? z_.zastapic(nazwa)
                                      : sulrun::MSG_PYTANIE("Plik " + nazwa + " już istnieje. Czy zastąpić?") ==
                                            sulrun::kYes;
      if (!zastap) {
        // An answer of no stops the run like an error but leaves no text, so Porzuc() returns an
        // empty message.
        blad_.clear();
        odmowa_ = true;
        return nullptr;
      }
    }
    auto plik = std::make_unique<FactoringFile>();
    if (!plik->Utworz(nazwa, ujemny, z_.klient)) {
      blad_ = "Wystąpił błąd otwarcia pliku " + nazwa + " (" + (ujemny ? "dokumenty ujemne" : "dokumenty dodatnie") +
              ", waluta " + waluta + ").|" + plik->Blad();
      return nullptr;
    }
    ++numer;
    pliki_.push_back(std::move(plik));
    // The files are held through unique_ptr, so this pointer stays valid while pliki_ grows.
    return pliki_.back().get();
  }

  bool odmowa_ = false;

  WynikFaktoringu Porzuc() {
    // Discards every file of the run, including those of earlier currencies that already have
    // their trailer.
    for (auto& p : pliki_) p->Porzuc();
    pliki_.clear();
    return Przerwij(odmowa_ ? std::string() : blad_);
  }

  WynikFaktoringu Przerwij(const std::string& blad) {
    // A fresh result is returned instead of wynik_, whose numbers may have moved on with files
    // that are now gone.
    WynikFaktoringu w;
    w.komunikat = blad;
    w.nrPlus = z_.nrPlus;
    w.nrMinus = z_.nrMinus;
    return w;
  }
};

}  // namespace

WynikFaktoringu GenerujPlikiFaktoringu(const ZlecenieFaktoringu& z) { return PrzebiegFaktoringu(z).Wykonaj(); }

}  // namespace kv
