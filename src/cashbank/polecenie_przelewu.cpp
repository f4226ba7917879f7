// The transfer order window "Polecenie przelewu" (cashbank/polecenie_przelewu.h): the settlement read
// before the window opens, the company account, the title and the currency group while it is open,
// the checks and the database call of "Zatwierdź", and the printout of the new document.
#include "cashbank/polecenie_przelewu.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frame/execrap.h"
#include "frame/printout_helpers.h"
#include "frame/window_procedures.h"
#include "frame/window_shell.h"
#include "kelda/tables.h"
#include "platform/classes/levels.h"
#include "platform/dirvak/dirvak.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/fixed_string.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/amounts.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"

namespace kv {

using namespace kelda;

namespace {

// A number as the database takes it in a statement's text: whole numbers without a fraction,
// others in plain decimal form (never in exponent form).
std::string Liczba(double v) {
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return Decimal::FromDouble(v, 8).normalized().toString();
}

Decimal DecimalZ(const std::string& tekst) { return Decimal::Parse(tekst).value_or(Decimal()); }

// The driver's text of the last failed statement.
std::string TekstBledu() { return FILEERROR().empty() ? ERROR() : FILEERROR(); }

// A currency symbol in capitals (symbols are ASCII).
std::string Wielkie(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The base currency of the session: GLO:WAL_BAZOWA, "PLN" when it is blank.
std::string WalutaBazowa() {
  const std::string w = Wielkie(GLO.WAL_BAZOWA.clip());
  return w.empty() ? "PLN" : w;
}

// The row of a settlement the window starts from.
struct Rozrachunek {
  double id = 0;
  Decimal kwota, kwotaWal;
  std::string waluta, numer;
};

// The first row of the statement into `r` (columns 2 to 5 and, from a selection, the id of column
// 6). Empty text when read, else why the window does not open.
std::string CzytajRozrachunek(const std::string& sql, bool zWyboru, Rozrachunek& r, const std::string& brak) {
  sulrun::EXECSQL(sql);
  if (ERRORCODE() != 0) return TekstBledu();
  ResultFile& vax = ResultFileOf(ResultFileId::VAX);
  const int wynik = vax.Next();
  if (wynik != 0) {
    sulrun::CLOSESQL();
    return wynik == 33 ? brak : TekstBledu();
  }
  r.kwota = DecimalZ(VAX.P2.clip());
  r.waluta = VAX.P3.clip();
  r.kwotaWal = DecimalZ(VAX.P4.clip());
  r.numer = VAX.P5.clip();
  if (zWyboru) r.id = DecimalZ(VAX.P6.clip()).toDouble();
  sulrun::CLOSESQL();
  return {};
}

// The financial document type of the company by the sign of an amount: BP above 0, PW below, none
// for 0. `blad` gets the database's text when the query fails.
struct Typ {
  double id = 0;
  std::string sygnatura;
};
std::optional<Typ> TypDokumentu(const Decimal& kwota, std::string& sygnatura, std::string& blad) {
  blad.clear();
  sygnatura.clear();
  if (kwota.isZero()) return std::nullopt;
  sygnatura = kwota.isNegative() ? "PW" : "BP";
  const std::string firma = Liczba(GLO.ID_FIRMY);
  sulrun::EXECSQL(kwota.isNegative()
                      ? "select id_typu,sygnatura from typ_dokumentu_finansowego with (nolock)  where id_firmy=" +
                            firma + " and sygnatura='PW'"
                      : "select id_typu,sygnatura from typ_dokumentu_finansowego with (nolock) where id_firmy=" +
                            firma + " and sygnatura='BP'");
  if (ERRORCODE() != 0) {
    blad = TekstBledu();
    return std::nullopt;
  }
  Typ typ;
  if (ResultFileOf(ResultFileId::VAX).Next() == 0) typ = Typ{DecimalZ(VAX.P1.clip()).toDouble(), VAX.P2.clip()};
  sulrun::CLOSESQL();
  if (typ.id == 0) return std::nullopt;
  return typ;
}

class PoleceniePrzelewuWindow : public ShellWindow {
 public:
  explicit PoleceniePrzelewuWindow(const Rozrachunek& r)
      : ShellWindow({.procedure = "PoleceniePrzelewu", .module = "kolva138", .layout = "PoleceniePrzelewu",
                     .helpTopic = "polecenie_przelewu.htm"}),
        idRozrachunku_(r.id) {
    SYM_WAL = r.waluta;
    WARTOSC_BRUTTO = r.kwota;
    WARTOSC_BRUTTO_WAL = r.kwotaWal;
    std::string blad, sygnatura;
    if (auto typ = TypDokumentu(WARTOSC_BRUTTO, sygnatura, blad)) typ_ = *typ;
    Konto(GLO.ID_KONTA_BANKOWEGO);
    std::string tytul = typ_.id != 0 ? sulrun::DOMYSLNYOPISDOK(typ_.id) : std::string();
    if (utf8::Clip(tytul).empty()) tytul = "za " + r.numer;
    TYTUL = tytul;
  }

 protected:
  void LoadData() override {
    window->Use("?NUMER_RACHUNKU", NUMER_RACHUNKU);
    window->Use("?TYTUL", TYTUL);
    window->Use("?CZY_WALUTA", CZY_WALUTA);
    window->Use("?SYM_WAL", SYM_WAL);
    window->Use("?PRZELICZNIK_WAL", PRZELICZNIK_WAL);
    window->Use("?WARTOSC_BRUTTO_WAL", WARTOSC_BRUTTO_WAL);
    window->Use("?WARTOSC_BRUTTO", WARTOSC_BRUTTO);
    window->Use("?DRUKUJ_PO_ZAPISIE", DRUKUJ_PO_ZAPISIE);
    CancelControl = window->Number("?CANCEL");
    Dostepnosc();
    window->Display();
  }

  int TakeAccepted() override {
    const int pole = window->Field();
    auto jest = [&](std::string_view etykieta) { return pole != 0 && pole == window->Number(etykieta); };
    if (jest("?KONTO_KASAB")) {
      Wybierz([] { dirvak::RACHUNKI_FIRMY_BRW(); }, [this] { Konto(RACHFIR.ID_RACHUNKU); });
    } else if (jest("?BUTTON3")) {
      Wybierz([] { dirvak::OPIS_DOK_POZ_BRW(GLO.ID_FIRMY); },
              [this, pole] {
                TYTUL = OPISDPF.OPIS.clip();
                window->Select(window->NextTabStop(pole));
              });
    } else if (jest("?CZY_WALUTA")) {
      window->Update(pole);
      if (CZY_WALUTA == 1) {
        Dostepnosc();
        WybierzWalute(window->Number("?WALUTAB"));
      } else {
        SYM_WAL = "";
        PRZELICZNIK_WAL = Decimal(1);
        WARTOSC_BRUTTO_WAL = Decimal();
        Dostepnosc();
      }
      window->Display();
    } else if (jest("?WALUTAB")) {
      WybierzWalute(pole);
    } else if (jest("?PRZELICZNIK_WAL")) {
      Przelicznik();
      Przelicz();
    } else if (jest("?WARTOSC_BRUTTO_WAL")) {
      window->Update(pole);
      Przelicz();
    } else if (jest("?TYTUL") || jest("?WARTOSC_BRUTTO") || jest("?DRUKUJ_PO_ZAPISIE")) {
      window->Update(pole);
    } else if (jest("?BUTTON2")) {
      Zatwierdz();
      return classes::Benign;
    }
    return ShellWindow::TakeAccepted();
  }

 private:
  // The currency group is open only while "Waluta" is ticked; the amount is then computed.
  void Dostepnosc() {
    const bool waluta = CZY_WALUTA == 1;
    for (const char* etykieta : {"?SYM_WAL", "?WALUTAB", "?PRZELICZNIK_WAL", "?WARTOSC_BRUTTO_WAL"})
      (*window)[etykieta].SetDisabled(!waluta);
    (*window)["?WARTOSC_BRUTTO"].SetDisabled(waluta);
  }

  // A browse in selection mode; `wybrano` runs when a row was chosen, a browse closed without a
  // choice changes nothing.
  template <class B, class W>
  void Wybierz(B przegladarka, W wybrano) {
    GLOBALREQUEST = classes::SelectRecord;
    przegladarka();
    if (GLOBALRESPONSE == classes::RequestCompleted) {
      wybrano();
      window->Display();
    }
  }

  // The company account `id`: its text and id, or none (0 and an empty text) when it is not found.
  void Konto(double id) {
    ID_KONTA = 0;
    NUMER_RACHUNKU = "";
    if (id == 0) return;
    sulrun::EXECSQL("select id_rachunku,lk,NUMER_RACHUNKU from RACHUNEK_FIRMY  with (nolock)  where id_rachunku=" +
                    Liczba(id));
    if (ERRORCODE() == 0 && ResultFileOf(ResultFileId::VAX).Next() == 0) {
      ID_KONTA = DecimalZ(VAX.P1.clip()).toDouble();
      NUMER_RACHUNKU = VAX.P2.clip() + " " + VAX.P3.clip();
    }
    sulrun::CLOSESQL();
  }

  void WybierzWalute(int przycisk) {
    Wybierz([] { dirvak::WALUTY_BRW(); },
            [this, przycisk] {
              const std::string symbol = WAL.SYM_WAL.clip();
              if (Wielkie(symbol) == WalutaBazowa()) {
                sulrun::MSG_OSTRZEZENIE("Waluty bazowej nie można wybrać jako waluty obcej!");
                return;
              }
              SYM_WAL = symbol;
              PRZELICZNIK_WAL = sulrun::WAL_POBIERZPRZELICZNIK(symbol, TODAY());
              Przelicz();
              window->Select(window->NextTabStop(przycisk));
            });
  }

  // The rate as the entry holds it: the entry shows 6 of its 8 places, so a rate left as shown
  // keeps the places it was given.
  void Przelicznik() {
    const Decimal przed = PRZELICZNIK_WAL;
    window->Update(window->Number("?PRZELICZNIK_WAL"));
    if (PRZELICZNIK_WAL == przed.rounded(6)) PRZELICZNIK_WAL = przed;
  }

  void Przelicz() {
    WARTOSC_BRUTTO = (PRZELICZNIK_WAL * WARTOSC_BRUTTO_WAL).rounded(2);
    window->Display();
  }

  // Shows why the save is refused and puts the focus on the control to correct.
  bool Odmowa(const std::string& tekst, std::string_view etykieta) {
    sulrun::MSG_OSTRZEZENIE(tekst);
    window->Select(etykieta);
    return false;
  }

  bool Sprawdz() {
    if (ID_KONTA == 0) return Odmowa("Proszę wybrać rachunek bankowy!", "?KONTO_KASAB");
    if (TYTUL.empty()) return Odmowa("Proszę uzupełnić pole tytułem!", "?TYTUL");
    const std::string waluta = Wielkie(SYM_WAL.clip());
    const bool obca = !waluta.empty() && waluta != WalutaBazowa();
    if (!obca && WARTOSC_BRUTTO.isZero()) return Odmowa("Proszę wprowadzić kwotę przelewu!", "?WARTOSC_BRUTTO");
    if (obca && WARTOSC_BRUTTO_WAL.isZero())
      return Odmowa("Proszę wprowadzić walutową kwotę przelewu!",
                    CZY_WALUTA == 1 ? "?WARTOSC_BRUTTO_WAL" : "?CZY_WALUTA");
    if (obca && PRZELICZNIK_WAL.isZero()) return Odmowa("Proszę wprowadzić przelicznik waluty!", "?CZY_WALUTA");
    // The amounts are signed and may have been changed: the type follows the sign as it is now.
    std::string sygnatura, blad;
    const std::optional<Typ> typ = TypDokumentu(WARTOSC_BRUTTO, sygnatura, blad);
    if (!blad.empty()) return Odmowa(blad, "?BUTTON2");
    if (sygnatura.empty()) return Odmowa("Proszę wprowadzić kwotę przelewu!", obca ? "?CZY_WALUTA" : "?WARTOSC_BRUTTO");
    if (!typ) return Odmowa("Brak typu dokumentu finansowego „" + sygnatura + "” w firmie.", "?WARTOSC_BRUTTO");
    typ_ = *typ;
    return true;
  }

  void Zatwierdz() {
    for (const char* etykieta : {"?TYTUL", "?WARTOSC_BRUTTO", "?WARTOSC_BRUTTO_WAL", "?DRUKUJ_PO_ZAPISIE"})
      window->Update(window->Number(etykieta));
    Przelicznik();
    if (!Sprawdz()) return;
    const std::string call = "call VN_DodajDokumentFinansowyPP(" + Liczba(GLO.ID_FIRMY) + "," + Liczba(ID_KONTA) +
                             "," + Liczba(typ_.id) + "," + Liczba(idRozrachunku_) + "," + Liczba(GLO.ID_UZYTKOWNIKA) +
                             "," + WARTOSC_BRUTTO.toString(2) + "," + WARTOSC_BRUTTO_WAL.toString(2) + "," +
                             PRZELICZNIK_WAL.toString(8) + ",'" + PodwojApostrofy(SYM_WAL.clip()) + "','" +
                             PodwojApostrofy(TYTUL.clip()) + "'," + std::to_string(TODAY()) + ")";
    sulrun::EXECSQL(call);
    if (ERRORCODE() != 0) {
      Odmowa(TekstBledu(), "?BUTTON2");
      return;
    }
    double nowy = 0;
    if (ResultFileOf(ResultFileId::VAX).Next() == 0) nowy = DecimalZ(VAX.P1.clip()).toDouble();
    sulrun::CLOSESQL();
    if (nowy <= 0) {
      Odmowa("Nie utworzono dokumentu: baza danych nie podała jego identyfikatora.", "?BUTTON2");
      return;
    }
    if (DRUKUJ_PO_ZAPISIE == 1 && (typ_.sygnatura == "PW" || typ_.sygnatura == "BP")) {
      PRL.ID_LONG = typ_.id;
      PRL.ID_STRING = typ_.sygnatura;
      EXECRAP(typ_.sygnatura == "PW" ? 112 : 117, nowy);
    }
    SetResponse(classes::RequestCompleted);
  }

  double idRozrachunku_ = 0;
  double ID_KONTA = 0;
  Typ typ_;
  String<49> NUMER_RACHUNKU;
  String<199> TYTUL;
  std::uint8_t CZY_WALUTA = 0;
  String<5> SYM_WAL;
  Decimal PRZELICZNIK_WAL;
  Decimal WARTOSC_BRUTTO_WAL;
  Decimal WARTOSC_BRUTTO;
  std::uint8_t DRUKUJ_PO_ZAPISIE = 1;
};

}  // namespace

void POLECENIEPRZELEWU(double settlementId, std::int32_t selection) {
  Rozrachunek r;
  std::string problem;
  if (selection >= 1) {
    problem = CzytajRozrachunek("call VN_PodajRozrachunkiDoPrzelewu(" + Liczba(GLO.ID_UZYTKOWNIKA) + "," +
                                    std::to_string(selection) + ")",
                                true, r, "Brak rozrachunków wybranych do przelewu.");
  } else {
    r.id = settlementId;
    problem = CzytajRozrachunek(
        "select v.rodzaj,v.pozostalo*v.kierunek_zaplaty,v.sym_waluty,v.pozostalo_w*v.kierunek_zaplaty,v.nr_dok,"
        "v.kierunek_zaplaty from rozrachunek_mag_v v with (nolock),rozrachunek_v r with (nolock) where "
        "v.id_rozrachunku=r.id_rozrachunku and v.id_rozrachunku=" +
            Liczba(settlementId),
        false, r, "Nie znaleziono rozrachunku o identyfikatorze " + Liczba(settlementId) + ".");
  }
  if (!problem.empty()) {
    sulrun::MSG_OSTRZEZENIE(problem);
    GLOBALRESPONSE = classes::RequestCancelled;
    return;
  }
  PoleceniePrzelewuWindow w(r);
  GLOBALRESPONSE = static_cast<std::uint8_t>(w.Run());
}

KV_PROCEDURA_OKNA(POLECENIEPRZELEWU);

}  // namespace kv
