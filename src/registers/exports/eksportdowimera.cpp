// EksportDoWimera: the document export window of the tax-book exchange file (module kolva081).
//
// Opening: the picture hidden when the user's "TerminalGrafika" is "Tak"; the configuration keys
// (system-wide) with their defaults; the subject and text of the mail; the description by the place
// of call and the marked documents; the fields of the chosen destination shown.
// "Zatwierdź": the checks (a file name, or a recipient and a subject), the full file name (a name
// without a folder goes to GLO:CUDOCUMENTS), the condition, the question about unconfirmed
// intra-Community deliveries among the documents, the file written beside its target (no document:
// "Brak dokumentów do eksportu!" and no file), then in file mode the file in place and its documents
// marked, in mail mode the mail with the file attached and, once sent, its documents marked. The
// nine configuration keys are stored after a completed export only ("Rezygnuj" stores nothing).
#include "registers/exports/eksportdowimera.h"

#include <memory>
#include <string>

#include "frame/printout_helpers.h"
#include "frame/window_procedures.h"
#include "frame/window_shell.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/value.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/filter.h"
#include "platform/sulrun/host_windows.h"
#include "platform/sulrun/mail.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "shared/run_data.h"

namespace kv {

namespace {

using kelda::GLO;
using kelda::PRL;

// Upper bound used when the period has no end: an end of 0 or less becomes 99999, so the "between"
// in the condition still has both ends.
constexpr DayNumber kBezKonca = 99999;
constexpr const char* kOtwarciePliku = "Wystąpił błąd otwarcia pliku! Sprawdź scieżkę i ponów operację!";

// Text that Decimal::Parse rejects counts as a zero amount, so one unreadable value does not stop
// the export.
Decimal Kwota(const std::string& t) { return Decimal::Parse(t).value_or(Decimal()); }
double Liczba(const std::string& t) { return Value(t).toDouble(); }
// Goes through double, so the number must lie within 0 to 255 for the cast to be defined; meant
// for the flag columns, which the callers compare with 1.
std::uint8_t Cyfra(const std::string& t) { return static_cast<std::uint8_t>(Liczba(t)); }
// Ids are held as double; this gives the text that is joined into the SQL of the side queries.
std::string Id(double id) { return RealToText(id); }

// Cuts spaces and tabs at the end only; leading ones and line breaks stay. A text of nothing but
// blanks becomes empty, which is what the emptiness checks in this file rely on.
std::string Obciete(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

// The first row of a side query, or nothing (a failure reads as no row).
std::vector<std::string> PierwszyWiersz(db::Connection& c, const std::string& sql) {
  // Declared outside the try so that it can be returned after a DbError too. It may be empty, so
  // callers test its size before they index it.
  std::vector<std::string> w;
  try {
    auto rs = c.query(sql);
    if (rs->next())
      for (int i = 0; i < rs->columnCount(); ++i) w.push_back(rs->text(i));
  } catch (const db::DbError&) {
  }
  return w;
}

}  // namespace

// The result is a tail to be appended to an existing "where": each part starts with " and", and
// the whole may be empty. ZapytanieEksportuDoWimera and NiepotwierdzoneWdt both append it, so it
// may refer only to what both queries have, the document table under alias a.
std::string FiltrEksportuDoWimera(const std::string& kontekst, const std::string& filtr, const std::string& filtrSql,
                                  double firma, DayNumber od, DayNumber doDnia, bool pominZaksiegowane) {
  std::string w;
  if (kontekst == "ListaDH") {
    const std::string warunek = sulrun::PRZYGOTUJFILTR(filtr, "DOKH:", "", "a.", "");
    if (!Obciete(warunek).empty()) w += " and " + warunek;
    // The emptiness test comes first because substr(1) throws on an empty string. A text of one
    // character leaves an empty rest, which the next line then skips, so no bare " and " gets into
    // the SQL.
    const std::string dodatkowy = filtrSql.empty() ? std::string() : filtrSql.substr(1);
    if (!Obciete(dodatkowy).empty() && !Obciete(filtrSql).empty()) w += " and " + dodatkowy;
  } else {
    // Both ends are included. For example od 80000 with doDnia 0 gives "between 80000 and 99999",
    // and with doDnia 80030 "between 80000 and 80030".
    w += " and a.id_firmy=" + Id(firma) + " and a.DATA_WYSTAWIENIA between " + std::to_string(od) + " and " +
         std::to_string(doDnia > 0 ? doDnia : kBezKonca);
  }
  // A null flag counts as not booked, so such documents stay in the export.
  if (pominZaksiegowane) w += " and isnull(a.dok_zaksiegowany,0)=0 ";
  return w;
}

// The column order is a contract with the callbacks in ZapiszEksportDoWimera, which read by
// position from 0: 4 is the name (full or short, same place), 11 to 13 the VAT code with its net
// and tax, 30 the contractor's id, 32 the last. A column added anywhere but at the end shifts
// those indexes.
std::string ZapytanieEksportuDoWimera(const std::string& filtr, bool pelnaNazwa) {
  // A document gives one row for each matching row of the VAT view, and the final sort by date and
  // id keeps those rows together. The VAT view is joined inner, so a document without rows there
  // drops out; the corrected document is joined outer, so its absence loses nothing. Column 27 is
  // the number of the nearest earlier document with the same ID_FZAL_ORG, or empty.
  return std::string("select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER, a.DATA_WYSTAWIENIA, a.DATA_SPRZEDAZY,") +
         (pelnaNazwa ? " kon.NAZWA_PELNA," : " kon.NAZWA,") +
         " kon.NIP, kon.KOD_POCZTOWY, kon.ULICA_LOKAL, kon.MIEJSCOWOSC, a.WARTOSC_BRUTTO, a.WARTOSC_NETTO,"
         " iv.KOD_VAT, iv.NETTO, iv.VAT, a.TYP_DOKUMENTU, a.DOK_KOREKTY, t.SYGNATURA, a.TERMIN_PLAT, a.MP,"
         " kon.sym_kraju, a.POTWIERDZONY_UE, a.TROJSTRONNY_UE, a.marzowy, o.numer,"
         " a.trybrejestracji, a.ID_FZAL_ORG, a.id_fzal_ost,"
         " case when a.ID_FZAL_ORG > 0 then isnull((select top 1 numer from dokument_handlowy where"
         " id_fzal_org=a.ID_FZAL_ORG and id_dokumentu_handlowego < a.ID_DOKUMENTU_HANDLOWEGO order by"
         " ID_DOKUMENTU_HANDLOWEGO desc),'') else '' end,"
         " a.id_dok_oryginalnego, a.wewnetrzny, kon.id_kontrahenta, kon.pesel, kon.platnik_vat"
         " from DOKUMENT_HANDLOWY a with (nolock) left outer join DOKUMENT_HANDLOWY o with (nolock) on"
         " (a.id_dok_korygowanego=o.id_dokumentu_handlowego),"
         " KONTRAHENT kon with (nolock), INTER_DOKH_VAT_2014_V iv with (nolock), TYP_DOKUMENTU_HANDLOWEGO t with (nolock)"
         " where a.ID_PLATNIKA = kon.ID_KONTRAHENTA and (a.ID_DOKUMENTU_HANDLOWEGO = iv.ID_DOKUMENTU_HANDLOWEGO and"
         " iv.sprzedaz = case when a.TYP_DOKUMENTU in ('s','ks') then 1 else 0 end)"
         " and a.ID_TYPU = t.ID_TYPU and a.DOK_HANDLOWY=1 and (a.TRYBREJESTRACJI=0 or a.TRYBREJESTRACJI=3)"
         " and isnull(a.SEMAFOR,0)=0" +
         filtr + " order by a.DATA_WYSTAWIENIA, a.ID_DOKUMENTU_HANDLOWEGO";
}

// Repeats the export query's conditions on DOK_HANDLOWY, TRYBREJESTRACJI and SEMAFOR, so that the
// question concerns documents that the export would take; a change to one query belongs in the
// other. Any result but "1" reads as false.
bool NiepotwierdzoneWdt(const std::string& filtr) {
  return sulrun::FUNCSQL("select top 1 1 from dokument_handlowy a join typ_dokumentu_handlowego t on"
                         " t.id_typu=a.id_typu where rtrim(t.sygnatura)='FUE' and isnull(a.POTWIERDZONY_UE,0)=0 and"
                         " a.DOK_HANDLOWY=1 and (a.TRYBREJESTRACJI=0 or a.TRYBREJESTRACJI=3) and"
                         " isnull(a.SEMAFOR,0)=0" +
                         filtr) == "1";
}

// ZapiszPlikWymiany drives the run through three callbacks: the first fills a document's own
// fields, the second adds a VAT row, the third writes the finished line and notes the id. The side
// queries run inside the first two.
WynikEksportuDoWimera ZapiszEksportDoWimera(const std::string& plik, const std::string& filtr, int tryb,
                                            const OpisyZdarzen& opisy, bool pelnaNazwa, std::string& blad) {
  WynikEksportuDoWimera wynik;
  auto polaczenie = db::DefaultConnection();
  if (!polaczenie) {
    blad = "Brak połączenia z bazą danych.";
    return wynik;
  }
  // The callbacks keep this plain pointer; polaczenie stays in scope until the function returns
  // and so keeps it valid.
  db::Connection* c = polaczenie.get();
  const ZapisPlikuWymiany zapis = ZapiszPlikWymiany(
      plik, ZapytanieEksportuDoWimera(filtr, pelnaNazwa),
      [&](const db::ResultSet& r, DokumentWymiany& d) {
        // Column 0 is not read here: the callback relies on d.id being set before it is called.
        const double id = d.id;
        d.numer = r.text(1);
        d.dataWystawienia = static_cast<DayNumber>(Liczba(r.text(2)));
        d.dataSprzedazy = static_cast<DayNumber>(Liczba(r.text(3)));
        d.nazwa = r.text(4);
        d.nip = r.text(5);
        d.kodPocztowy = r.text(6);
        d.ulica = r.text(7);
        d.miejscowosc = r.text(8);
        // The contractor's data valid on the issue date, where the database keeps them.
        const std::string kontrahent = r.text(30);
        const auto dane = PierwszyWiersz(*c, "select nazwa_pelna,nip,KOD_POCZTOWY,ULICA_LOKAL,MIEJSCOWOSC from "
                                             "dbo.VN_Func_AdresKontrahenta(" +
                                                 Id(Liczba(kontrahent)) + "," + std::to_string(d.dataWystawienia) + ")");
        // With fewer than five columns, as after a failed query, the values from the main query
        // stay. Otherwise the tax number and address are replaced even by empty text, while the
        // name is replaced only by a non-empty one.
        if (dane.size() >= 5) {
          if (!dane[0].empty()) d.nazwa = sulrun::REPLACEPROC2(dane[0], "\r\n", " ");
          d.nip = dane[1];
          d.kodPocztowy = dane[2];
          d.ulica = dane[3];
          d.miejscowosc = dane[4];
        }
        d.wartoscNetto = Kwota(r.text(10));
        d.typDokumentu = r.text(14);
        d.korekta = Liczba(r.text(15)) == 1;
        d.sygnatura = Obciete(r.text(16));
        d.terminPlatnosci = static_cast<DayNumber>(Liczba(r.text(17)));
        // This and the flags below are reduced to 0 or 1; any value other than 1 becomes 0.
        d.mp = Cyfra(r.text(18)) == 1 ? 1 : 0;
        d.symbolKraju = r.text(19);
        d.potwierdzonyUe = Cyfra(r.text(20)) == 1 ? 1 : 0;
        d.trojstronny = Cyfra(r.text(21)) == 1 ? 1 : 0;
        d.marzowy = Cyfra(r.text(22)) == 1 ? 1 : 0;
        d.numerKorygowanego = r.text(23);
        const int trybRejestracji = static_cast<int>(Liczba(r.text(24)));
        const double ostatniaZaliczki = Liczba(r.text(26));
        // Registration mode 3 gives 2. Mode 0 gives 1 when id_fzal_ost is the document itself:
        // document 500 with id_fzal_ost 500 gets 1, with 480 it gets 0. Everything else gives 0.
        d.rodzajZaliczki =
            trybRejestracji == 3 ? 2 : (trybRejestracji == 0 && ostatniaZaliczki > 0 && ostatniaZaliczki == id ? 1 : 0);
        d.numerPoprzedniejZaliczki = r.text(27);
        const double poczatek = Liczba(r.text(28));
        // The document's own signature is the default. It is replaced only when
        // id_dok_oryginalnego names another document and the lookup finds it, so a failed lookup
        // leaves a usable value.
        d.sygnaturaPoczatku = d.sygnatura;
        if (poczatek > 0 && poczatek != id) {
          const auto s = PierwszyWiersz(*c, "select t.sygnatura from dokument_handlowy h inner join "
                                            "typ_dokumentu_handlowego t on (h.id_typu=t.id_typu) where "
                                            "h.id_dokumentu_handlowego=" +
                                                Id(poczatek));
          if (!s.empty()) d.sygnaturaPoczatku = Obciete(s[0]);
        }
        d.wewnetrzny = Cyfra(r.text(29)) == 1 ? 1 : 0;
        d.pesel = r.text(31);
        d.platnikVat = Cyfra(r.text(32)) == 1 ? 1 : 0;
      },
      [&](const db::ResultSet& r, DokumentWymiany& d) {
        // Works on the same d as the first callback, which must have run already, since the test
        // of d.marzowy below depends on it.
        d.DodajKod(r.text(11), Kwota(r.text(12)), Kwota(r.text(13)));
        // A margin document's values add up over its codes.
        if (d.marzowy != 1) return;
        // The VAT code goes into the SQL as a quoted literal, hence the doubled apostrophes. Two
        // codes with first values 10 and 5 bring marza1 to 15; a failed query adds nothing.
        const auto m = PierwszyWiersz(*c, "select * from dbo.VN_Func_PodajWartosciMarzy(" + Id(d.id) + ",'" +
                                              PodwojApostrofy(r.text(11)) + "')");
        if (m.size() >= 2) {
          d.marza1 += Kwota(m[0]);
          d.marza2 += Kwota(m[1]);
        }
      },
      [&](TaxBookExchangeFile& f, const DokumentWymiany& d, std::string& b) {
        // The id is noted only after its line was written, which keeps the list in the order of
        // the lines. On false the reason is left in b.
        if (!ZapiszLinieEksportu(f, d, tryb, opisy, b)) return false;
        wynik.dokumenty.push_back(d.id);
        return true;
      },
      false);
  if (!zapis.zapisano) {
    // Ids may have been collected before a later step failed; clearing them keeps a caller from
    // marking documents that are in no file.
    wynik.dokumenty.clear();
    // The message about opening is put in front only when the file could not be created; other
    // failures pass on their own text.
    blad = !zapis.utworzono ? std::string(kOtwarciePliku) + "|" + zapis.blad : zapis.blad;
    return wynik;
  }
  wynik.zapisano = true;
  // Set only after a successful write, so a failed run leaves the earlier name in place.
  NAZWAPLIKUEKSPORTU = plik;
  return wynik;
}

std::string OznaczZaksiegowane(const std::vector<double>& dokumenty) { return OznaczZaksiegowane(dokumenty, {}); }

// Ids are bound as whole numbers, not joined as text. Either list may be empty; its loop then does
// nothing.
std::string OznaczZaksiegowane(const std::vector<double>& handlowe, const std::vector<double>& finansowe) {
  auto c = db::DefaultConnection();
  if (!c) return "Brak połączenia z bazą danych.";
  try {
    db::Transaction t(*c);
    for (double id : handlowe)
      c->execute("update DOKUMENT_HANDLOWY set DOK_ZAKSIEGOWANY=1 where ID_DOKUMENTU_HANDLOWEGO=?",
                 {static_cast<long long>(id)});
    for (double id : finansowe)
      c->execute("update DOKUMENT_FINANSOWY set DOK_ZAKSIEGOWANY=1 where ID_DOKUMENTU_FINANSOWEGO=?",
                 {static_cast<long long>(id)});
    // Reached only when both loops ran through. A DbError in an update jumps past it, and t is
    // destroyed without a commit before the error text is returned.
    t.commit();
  } catch (const db::DbError& e) {
    return e.what();
  }
  return {};
}

// "a.txt" with the folder "/dok" gives "/dok/a.txt"; "x/a.txt" is returned as it is, even though
// relative. With an empty folder the bare name remains. A blank name would yield just the folder,
// so Zatwierdz deals with that case before calling.
std::string PelnaNazwaPlikuWymiany(const std::string& nazwa, const std::string& folderDokumentow) {
  const std::string n = Obciete(nazwa);
  if (n.find('/') != std::string::npos || n.find('\\') != std::string::npos) return n;
  std::string folder = folderDokumentow;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + n;
}

namespace {

// Ties a configuration key to the window field that holds it. The pointer leads into the window
// object, so a row must not outlive it.
struct KluczKonfiguracji {
  const char* klucz;
  std::string* pole;
  const char* domyslny;
};

// LoadData fills the fields and binds them to the controls, TakeAccepted passes the buttons on,
// Zatwierdz runs the export and sets zakonczono_, and Kill reads that flag to decide whether the
// settings are stored.
class EksportDoWimeraWindow : public ShellWindow {
 public:
  EksportDoWimeraWindow()
      : ShellWindow({.procedure = "EksportDoWimera", .module = "kolva081", .layout = "EksportDoWimera",
                     .helpTopic = "inne_eksport_wimer.htm"}) {}

 protected:
  void LoadData() override {
    if (sulrun::POBIERZPARAMKONF("u", "TerminalGrafika") == "Tak") (*window)["?IMAGE1"].Hide();
    // An empty stored value counts as missing: a description that was cleared and stored comes
    // back as its default at the next opening.
    for (const KluczKonfiguracji& k : Klucze()) {
      *k.pole = sulrun::POBIERZPARAMKONF("s", k.klucz);
      if (k.pole->empty()) *k.pole = k.domyslny;
    }
    TEMATMAILA = "Eksport dokumentów z Orvanea z dnia " + FormatPicture(Value(TODAY()), "@d17");
    TEKSTMAILA = Obciete(TEMATMAILA) + " z firmy\r\n" +
                 sulrun::FUNCSQL("select nazwa_pelna from firma where id_firmy=" + Id(GLO.ID_FIRMY));
    std::string opis;
    if (GLO.KONTEKST.str() != "ListaDH") {
      opis = "Operacja spowoduje przesłanie dokumentów z wybranego okresu do programu Wimerio.";
    } else {
      // The count of marked documents chooses the wording only; which documents are exported is
      // decided by the filter in Zatwierdz.
      const std::string ile = sulrun::FUNCSQL("select count(*) from zaznaczone where uzycie=4 and id_sesji=" +
                                              Id(GLO.ID_UZYTKOWNIKA));
      opis = Liczba(ile) != 0 ? "Operacja spowoduje przesłanie zaznaczonych dokumentów do programu Wimerio."
                              : "Operacja spowoduje przesłanie widocznych dokumentów do programu Wimerio.";
    }
    (*window)["?PROMPT1"].SetText(opis + "\nDane można zapisać do pliku lub przesłać pocztą");
    window->Use("?TRYB_EKSPORTU", TRYB_EKSPORTU);
    window->Use("?RODZAJEKSPORTU", RODZAJEKSPORTU);
    window->Use("?PLIK", PLIK);
    window->Use("?EMAIL", EMAIL);
    window->Use("?TEMATMAILA", TEMATMAILA);
    window->Use("?TEKSTMAILA", TEKSTMAILA);
    window->Use("?OP_PARAGON", opisy_.paragon);
    window->Use("?OP_RACHUNEK", opisy_.rachunek);
    window->Use("?OP_FVATS", opisy_.fvats);
    window->Use("?OP_FVATZ", opisy_.fvatz);
    window->Use("?OP_KORS", opisy_.kors);
    window->Use("?OP_KORZ", opisy_.korz);
    window->Use("?OP_NAZWA", OP_NAZWA);
    window->Use("?BLOKADADOKUMENTOW", BLOKADADOKUMENTOW);
    window->Use("?POMINZAKSIEGOWANEDOKUMENTY", POMINZAKSIEGOWANEDOKUMENTY);
    CancelControl = window->Number("?CANCEL");
    // Run before the first display so that the visible fields match RODZAJEKSPORTU, which starts
    // at 0, the file mode.
    RegulaCelu();
    window->Display();
  }

  int TakeAccepted() override {
    const int pole = window->Field();
    if (pole == window->Number("?RODZAJEKSPORTU")) {
      window->Update();
      RegulaCelu();
    } else if (pole == window->Number("?WYBIERZPLIK")) {
      window->Update();
      if (FILEDIALOG("Zapisz plik jako", PLIK, kFiltrPlikowWymiany, FILEDIALOG_SAVE | FILEDIALOG_LONGNAME))
        window->Display();
    } else if (pole == window->Number("?BUTTON2")) {
      // The typed values must reach the fields first, because Zatwierdz reads the fields and not
      // the controls.
      window->Update();
      Zatwierdz();
      // Returns without the base class's handling; Zatwierdz itself asks for the close through
      // SetResponse when the export succeeds.
      return classes::Benign;
    }
    return ShellWindow::TakeAccepted();
  }

  int Kill() override {
    // The keys after a completed export only: a cancelled window changes no one's settings.
    if (zakonczono_)
      for (const KluczKonfiguracji& k : Klucze()) sulrun::USTAWPARAMKONF("s", k.klucz, Obciete(*k.pole));
    // Done on every close, cancelled or completed, unlike the storing of the keys above.
    sulrun::SKASUJOKNO("EKSPORTFK");
    return ShellWindow::Kill();
  }

 private:
  // Both LoadData and Kill walk this table, so a key added here is loaded, defaulted and stored
  // without further code. The default file name is passed on through data() as a C string, so that
  // constant must end in a zero character.
  std::vector<KluczKonfiguracji> Klucze() {
    return {{"WimerPlik", &PLIK, kDomyslnyPlikWymiany.data()},
            {"WimerEmail", &EMAIL, ""},
            {"WimerParagon", &opisy_.paragon, "Sprzedaż detaliczna"},
            {"WimerRachunek", &opisy_.rachunek, "Sprzedaż towarów i usług"},
            {"WimerFVATS", &opisy_.fvats, "Sprzedaż towarów i usług"},
            {"WimerFVATZ", &opisy_.fvatz, "Zakup towarów i usług"},
            {"WimerKORS", &opisy_.kors, "Korekta sprzedaży"},
            {"WimerKORZ", &opisy_.korz, "Korekta zakupu"},
            {"WimerKontrahent", &OP_NAZWA, "Pełna"}};
  }

  // File mode shows the file field and its button, mail mode the mail group; the recipient stays.
  void RegulaCelu() {
    const bool poczta = RODZAJEKSPORTU == 1;
    (*window)["?PLIK"].SetHidden(poczta);
    (*window)["?PROMPTPLIK"].SetHidden(poczta);
    (*window)["?WYBIERZPLIK"].SetHidden(poczta);
    (*window)["?GROUPMAIL"].SetHidden(!poczta);
    window->Display();
  }

  bool Odmowa(const char* tekst, const char* kontrolka) {
    sulrun::MSG_OSTRZEZENIE(tekst);
    window->Select(kontrolka);
    return false;
  }

  // Each early return leaves zakonczono_ false and sets no response, so the window stays open for
  // another try and Kill stores nothing.
  void Zatwierdz() {
    const bool poczta = RODZAJEKSPORTU == 1;
    if (!poczta && Obciete(PLIK).empty()) {
      Odmowa("Proszę wprowadzić nazwę pliku!", "?PLIK");
      return;
    }
    if (poczta) {
      if (Obciete(EMAIL).empty()) {
        Odmowa("Proszę wprowadzić adresata poczty!", "?EMAIL");
        return;
      }
      if (Obciete(TEMATMAILA).empty()) {
        Odmowa("Proszę wprowadzić temat wiadomości!", "?TEMATMAILA");
        return;
      }
      // The mail needs a file to attach, so a blank name is filled with the default here instead
      // of being refused as in file mode.
      if (Obciete(PLIK).empty()) PLIK = std::string(kDomyslnyPlikWymiany);
    }
    const std::string plik = PelnaNazwaPlikuWymiany(PLIK, GLO.CUDOCUMENTS.str());
    // Built once and used for both the question and the export, so both apply the same condition.
    const std::string filtr =
        FiltrEksportuDoWimera(GLO.KONTEKST.str(), PRL.FILTR.str(), PRL.FILTRSQL.str(), GLO.ID_FIRMY, GLO.DATA_OD.get(),
                              GLO.DATA_DO.get(), POMINZAKSIEGOWANEDOKUMENTY == 1);
    if (NiepotwierdzoneWdt(filtr) &&
        sulrun::MSG_PYTANIE("Wykryto dokumenty niepotwierdzone WDT! Czy kontynuować eksport?", "ORVANE: Pytanie") !=
            sulrun::kYes)
      return;
    std::string blad;
    WynikEksportuDoWimera wynik;
    {
      // The inner block ends this notice's life before any message below is shown.
      OknoGenerowaniaPliku informacja;
      // Any text other than "Skrócona", an empty one included, chooses the full name.
      wynik = ZapiszEksportDoWimera(plik, filtr, TRYB_EKSPORTU, opisy_, OP_NAZWA != "Skrócona", blad);
    }
    if (!wynik.zapisano) {
      // An empty blad is how ZapiszEksportDoWimera tells "no documents" from a failure.
      if (!blad.empty()) sulrun::MSG_OSTRZEZENIE(blad);
      else sulrun::MSG_OSTRZEZENIE("Brak dokumentów do eksportu!");
      return;
    }
    if (poczta) {
      // The field names the file written, so that it is stored as the file last sent.
      if (Obciete(PLIK).find('/') == std::string::npos && Obciete(PLIK).find('\\') == std::string::npos) PLIK = plik;
      // Only 1 counts as sent. After a failure the written file is not removed here, and a retry
      // keeps its path, since PLIK now contains a folder and PelnaNazwaPlikuWymiany returns it
      // unchanged.
      if (sulrun::SENDEMAIL(Obciete(EMAIL), Obciete(TEMATMAILA), TEKSTMAILA, plik) != 1) {
        sulrun::MSG_OSTRZEZENIE("Nie wysłano wiadomości do „" + Obciete(EMAIL) + "”.|" + sulrun::LastMailError() +
                                "|Dokumenty nie zostały oznaczone jako zaksięgowane.");
        return;
      }
    }
    // Comes last because the marks must not precede the finished file or the sent mail. If marking
    // fails, the user is warned but the export still counts as completed: the file or mail is
    // already out.
    if (BLOKADADOKUMENTOW == 1) {
      if (const std::string e = OznaczZaksiegowane(wynik.dokumenty); !e.empty())
        sulrun::MSG_OSTRZEZENIE("Plik wymiany „" + plik + "” został zapisany, ale dokumentów nie oznaczono jako "
                                "zaksięgowane:|" + e);
    }
    if (!poczta) sulrun::MSG_INFORMACJA("Zakończono generację pliku wymiany.");
    zakonczono_ = true;
    SetResponse(classes::RequestCompleted);
  }

  // Marking as booked and leaving out booked documents are both on at the start. These four
  // choices are not in Klucze, so they return to these values at each opening.
  std::uint8_t TRYB_EKSPORTU = 0, RODZAJEKSPORTU = 0, BLOKADADOKUMENTOW = 1, POMINZAKSIEGOWANEDOKUMENTY = 1;
  std::string PLIK, EMAIL, TEMATMAILA, TEKSTMAILA, OP_NAZWA;
  OpisyZdarzen opisy_;
  bool zakonczono_ = false;
};

}  // namespace

void EKSPORTDOWIMERA() {
  EksportDoWimeraWindow w;
  const int odpowiedz = w.Run();
  // Every outcome other than a completed export, cancelling included, is reported as 2.
  kelda::GLOBALRESPONSE = static_cast<std::uint8_t>(odpowiedz == classes::RequestCompleted ? 1 : 2);
}

KV_PROCEDURA_OKNA(EKSPORTDOWIMERA);

}  // namespace kv
