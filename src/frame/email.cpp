// The mail merge to contractors (EMAIL), window "email" of layout kolva063. See email.h.
#include "frame/email.h"

#include <filesystem>
#include <set>

#include "frame/window_procedures.h"
#include "frame/window_shell.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/application.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/tarvix/mail.h"

namespace kv {

namespace {

constexpr std::int32_t kKontakty = 501;  // the host marked contact persons
// The choices are compared as display text: wybor_ takes the selected entry of ?JACY_ODBIORCY, so
// these constants and the literals in OdbiorcyPoczty must match the window's entries letter for
// letter.
constexpr const char* kWszystkieKontakty = "wszystkie kontakty";
constexpr const char* kKontrahenci = "kontrahenci";

// Column n (from 1) of the row the query read last.
std::string Pole(int n) { return std::string(sulrun::Trimmed(kelda::ResultField(kelda::VAX, n - 1).str())); }

// The lines of the attachment list, blanks around and empty lines left out.
std::vector<std::string> LinieZalacznikow(std::string_view lista) {
  std::vector<std::string> out;
  std::string linia;
  // Runs at every CR and every LF, so a CRLF pair yields one real line and one empty one, which is
  // dropped here.
  auto dodaj = [&] {
    const std::string l(sulrun::Trimmed(linia));
    if (!l.empty()) out.push_back(l);
    linia.clear();
  };
  for (char c : lista) {
    if (c == '\r' || c == '\n') dodaj();
    else linia += c;
  }
  dodaj();
  return out;
}

// Builds the query for one choice. OdbiorcyPoczty reads the result by position, so columns 1 to 8
// mean the same in all three queries: address, first name, surname, title, position, short name,
// full name, contractor id. The contractor query fills 2 to 5 with empty strings to keep these
// places. From column 9 on the queries differ.
std::string Zapytanie(std::string_view wybor, std::int32_t u) {
  const std::string U = std::to_string(u), S = sulrun::IdText(kelda::GLO.ID_UZYTKOWNIKA.get());
  if (wybor == kKontrahenci)
    return "select k.adres_email,'','','','', k.nazwa, k.nazwa_pelna,k.id_kontrahenta from kontrahent k inner join "
           "zaznaczone z on (k.id_kontrahenta=z.id and z.uzycie=" + U + " and z.id_sesji=" + S +
           ") where k.adres_email<>'' order by k.nazwa";
  // Here the marks hold contact ids; in the other two queries they hold contractor ids.
  if (wybor == kWszystkieKontakty)
    return "select k.e_mail, k.imie, k.nazwisko, k.tytul, k.stanowisko, kon.nazwa, kon.nazwa_pelna, kon.id_kontrahenta, "
           "kon.adres_email, k.domyslny, k.id_kontaktu  from kontakt k with (nolock)   left outer join kontrahent kon "
           "with (nolock)  on (k.id_kontrahenta=kon.id_kontrahenta)  inner join  zaznaczone z with (nolock)  on "
           "(k.id_kontaktu=z.id and z.uzycie=" + U + " and z.id_sesji=" + S + ") order by k.nazwisko, k.imie";
  const bool domyslne = wybor == "kontakty domyślne";
  // The left outer join keeps a marked contractor without contacts as one row with no contact
  // data, which is what lets OdbiorcyPoczty fall back to the contractor's address in column 9.
  return std::string("select k.e_mail, k.imie, k.nazwisko, k.tytul, k.stanowisko, kon.nazwa, kon.nazwa_pelna, "
                     "kon.id_kontrahenta, kon.adres_email") + (domyslne ? ", k.domyslny" : "") +
         ", k.id_kontaktu  from kontrahent kon with (nolock)  inner join  zaznaczone z with (nolock)  on "
         "(kon.id_kontrahenta=z.id and z.uzycie=" + U + " and z.id_sesji=" + S + ") " +
         " left outer join kontakt k with (nolock)  on (kon.id_kontrahenta=k.id_kontrahenta) order by k.nazwisko, k.imie";
}

}  // namespace

std::vector<OdbiorcaPoczty> OdbiorcyPoczty(std::string_view wybor, std::int32_t uzycie, bool gdyBrakKontaktu) {
  std::vector<OdbiorcaPoczty> out;
  sulrun::EXECSQL(Zapytanie(wybor, uzycie));
  if (ERRORCODE() != 0) return out;
  kelda::ResultFile& vax = kelda::ResultFileOf(kelda::ResultFileId::VAX);
  const bool kontrahenci = wybor == kKontrahenci;
  const bool pierwszy = wybor == "pierwszy z listy kontaktów";
  const bool domyslne = wybor == "kontakty domyślne";
  const bool wszystkieKontakty = wybor == kWszystkieKontakty;
  std::set<std::string> byli;  // contractors whose first row was taken
  // Serves contractor rows and the fallback for contacts alike, because the names and the id sit
  // in columns 6 to 8 of each query; only the address differs in origin.
  auto kontrahenta = [&](const std::string& adres) {
    OdbiorcaPoczty o;
    o.EMAIL = adres;
    o.LINIA = " ";
    o.NAZWAFIRMY = Pole(6);
    o.NAZWAFIRMYFULL = Pole(7);
    o.KONTEKST = "KONTRAHENT";
    o.ID_KONTEKSTU = static_cast<std::int32_t>(sulrun::IdValue(Pole(8)));
    out.push_back(std::move(o));
  };
  while (vax.Next() == 0) {
    if (kontrahenci) {
      kontrahenta(Pole(1));
      continue;
    }
    // The contractor counts as taken before its address is looked at. If its first contact by
    // surname has no address, a second contact with one is still skipped, and only the
    // contractor's own address can stand in.
    if (pierwszy && !byli.insert(Pole(8)).second) continue;
    const std::string adres = Pole(1);
    if (!adres.empty()) {
      // Column 10 is domyslny in this query, and 1 marks the default contact.
      if (domyslne && sulrun::IdValue(Pole(10)) != 1) continue;
      OdbiorcaPoczty o;
      o.EMAIL = adres;
      o.IMIE = Pole(2);
      o.NAZWISKO = Pole(3);
      o.TYTUL = Pole(4);
      o.STANOWISKO = Pole(5);
      o.NAZWAFIRMY = Pole(6);
      o.NAZWAFIRMYFULL = Pole(7);
      o.LINIA = o.NAZWISKO + " " + o.IMIE;
      o.KONTEKST = "KONTAKT";
      // The contact id comes last: column 11 where domyslny precedes it, column 10 where the query
      // leaves domyslny out.
      o.ID_KONTEKSTU = static_cast<std::int32_t>(sulrun::IdValue(Pole(wszystkieKontakty ? 11 : domyslne ? 11 : 10)));
      out.push_back(std::move(o));
    } else if (!wszystkieKontakty && gdyBrakKontaktu && !Pole(9).empty()) {
      kontrahenta(Pole(9));  // the contractor's own address instead
    }
  }
  sulrun::CLOSESQL();
  return out;
}

// Applies the seven markers in turn, each to the result of the previous step. Their spelling must
// equal what Wstaw puts between < and >; a marker that matches none stays in the message as typed.
std::string TrescDlaOdbiorcy(std::string_view tresc, const OdbiorcaPoczty& o) {
  std::string t(tresc);
  const std::pair<const char*, std::string> pola[] = {
      {"<Kontakt.Imię>", o.IMIE},           {"<Kontakt.Nazwisko>", o.NAZWISKO},
      {"<Kontakt.Tytuł>", o.TYTUL},         {"<Kontakt.Stanowisko>", o.STANOWISKO},
      {"<Kontakt.e-mail>", std::string(utf8::Clip(o.EMAIL))}, {"<Kontrahent.Nazwa>", o.NAZWAFIRMY},
      {"<Kontrahent.Nazwa pełna>", o.NAZWAFIRMYFULL}};
  for (const auto& [znacznik, wartosc] : pola) t = sulrun::REPLACEPROC2(t, znacznik, wartosc);
  return t;
}

std::string ZalacznikiPoczty(std::string_view lista) {
  std::string out;
  for (const std::string& l : LinieZalacznikow(lista)) out += (out.empty() ? "" : ";") + l;
  return out;
}

namespace {

// The window's state lives in odbiorcy_, loaded by Wczytaj and shown by PokazListe. The ticks are
// kept in its IKONA fields, not in the list control, and Wyslij works from that vector, so the
// list on screen is only a picture of it.
class EmailWindow : public ShellWindow {
 public:
  explicit EmailWindow(std::int32_t uzycie)
      : ShellWindow({.procedure = "email", .module = "kolva063", .layout = "email"}), uzycie_(uzycie) {}

 protected:
  void LoadData() override {
    runtime::Window& w = *window;
    w.Use("?MSGSUBJECT", temat_);
    w.Use("?ATTACHLIST", zalaczniki_);
    w.Use("?MSGNOTETEXT", tresc_);
    w.Use("?GDY_BRAK_KONTAKTU", gdyBrak_);
    CancelControl = w.Number("?ANULUJ");
    FirstField = w.Number("?MSGSUBJECT");
    if (uzycie_ == kKontakty) {
      w["?JACY_ODBIORCY"].SetFrom(kWszystkieKontakty);
      wybor_ = kWszystkieKontakty;
      const char* tytul = "Wysyłanie poczty do wybranych osób kontaktowych";
      w.SetTitle(tytul);
      w["?NAGLOWEK"].SetText(tytul);
    }
    w["?JACY_ODBIORCY"].SetChoice(1);
    w["?LISTA"].SetAlert(KEY::Space);
    w["?LISTA"].SetAlert(KEY::MouseLeft2);
    PokazWybor();
    w.Display();
  }

  int TakeWindowEvent() override {
    if (window->EventCode() == EVENT::OpenWindow) {
      const int rv = ShellWindow::TakeWindowEvent();
      Wczytaj();
      return rv;
    }
    return ShellWindow::TakeWindowEvent();
  }

  int TakeAccepted() override {
    runtime::Window& w = *window;
    const int f = w.Field();
    if (f == w.Number("?WYSLIJ")) {
      w.Update();
      Wyslij();
      return classes::Benign;
    }
    if (f == w.Number("?JACY_ODBIORCY")) {
      if (const std::string wybrany = SelectedEntry("?JACY_ODBIORCY"); !wybrany.empty()) wybor_ = wybrany;
      PokazWybor();
      Wczytaj();
    } else if (f == w.Number("?GDY_BRAK_KONTAKTU")) {
      Wczytaj();
    } else if (f == w.Number("?ZAZNACZ")) {
      Przelacz(false);
    } else if (f == w.Number("?ZALACZNIKI")) {
      Zalaczniki();
    } else if (f == w.Number("?WSTAW")) {
      Wstaw();
    }
    return ShellWindow::TakeAccepted();
  }

  int TakeFieldEvent() override {
    runtime::Window& w = *window;
    if (w.Field() == w.Number("?LISTA") && w.EventCode() == EVENT::AlertKey) {
      Przelacz(KEYCODE() == KEY::Space);
      return classes::Benign;
    }
    return ShellWindow::TakeFieldEvent();
  }

 private:
  std::string SelectedEntry(const char* etykieta) const {
    const runtime::Control& c = (*window)[etykieta];
    const std::vector<std::string> wpisy = c.Entries();
    const int n = c.Choice();
    return n >= 1 && n <= static_cast<int>(wpisy.size()) ? wpisy[static_cast<std::size_t>(n - 1)] : std::string();
  }

  void PokazWybor() {
    // the fallback to the contractor's address matters only for the contact choices
    (*window)["?GDY_BRAK_KONTAKTU"].SetHidden(uzycie_ == kKontakty || wybor_ == kKontrahenci);
  }

  // Rebuilds the list from the database with everyone ticked, so ticks removed earlier are lost
  // whenever the choice or the fallback box changes.
  void Wczytaj() {
    window->Update();
    SETCURSOR(CURSOR_WAIT);
    odbiorcy_ = OdbiorcyPoczty(wybor_, uzycie_, gdyBrak_ != 0);
    SETCURSOR();
    for (auto& o : odbiorcy_) o.IKONA = 1;
    zaznaczonych_ = static_cast<int>(odbiorcy_.size());
    PokazListe(1);
    if (odbiorcy_.empty())
      sulrun::MSG_OSTRZEZENIE("Lista odbiorców z wprowadzonym adresem e-mail dla zaznaczonych kontrahentów jest pusta!");
  }

  void PokazListe(int wybrany) {
    std::vector<runtime::ListRow> wiersze;
    for (const auto& o : odbiorcy_) {
      runtime::ListRow r;
      r.cells = {{"", o.IKONA}, {o.EMAIL}, {o.LINIA}, {o.NAZWAFIRMY}, {o.STANOWISKO}};
      wiersze.push_back(std::move(r));
    }
    runtime::Control& lista = (*window)["?LISTA"];
    lista.SetRows(std::move(wiersze));
    // The emptiness test is required, since std::clamp is undefined when its upper bound 0 lies
    // below the lower bound 1. Space on row 5 of 5 asks for row 6 and stays on 5.
    if (!odbiorcy_.empty()) lista.SetChoice(std::clamp(wybrany, 1, static_cast<int>(odbiorcy_.size())));
    (*window)["?ILOSC"].SetText("Zaznaczonych odbiorców: " + std::to_string(zaznaczonych_) + " z " +
                               std::to_string(odbiorcy_.size()));
  }

  void Przelacz(bool dalej) {
    const int n = (*window)["?LISTA"].Choice();
    if (n < 1 || n > static_cast<int>(odbiorcy_.size())) return;
    OdbiorcaPoczty& o = odbiorcy_[static_cast<std::size_t>(n - 1)];
    // The counter follows each toggle by one, so it equals the number of rows with IKONA 1 without
    // a recount; Wczytaj sets it to the full count.
    o.IKONA = o.IKONA == 1 ? 2 : 1;
    zaznaczonych_ += o.IKONA == 1 ? 1 : -1;
    PokazListe(dalej ? n + 1 : n);
  }

  void Zalaczniki() {
    std::string plik;
    if (!FILEDIALOG("Wybierz plik załącznika", plik, "Wszystkie pliki|*.*",
                    FILEDIALOG_MULTI | FILEDIALOG_LONGNAME | FILEDIALOG_KEEPDIR))
      return;
    // several files come as "folder|name1|name2": one path per line
    std::vector<std::string> czesci;
    // Splits at every "|" and keeps the piece after the last one: "dir|a.pdf|b.pdf" gives three
    // pieces and then two lines, one for each file joined to dir. A result without "|" is a single
    // path and is taken as it stands.
    for (std::size_t b = 0;;) {
      const std::size_t e = plik.find('|', b);
      czesci.push_back(plik.substr(b, e == std::string::npos ? std::string::npos : e - b));
      if (e == std::string::npos) break;
      b = e + 1;
    }
    zalaczniki_.clear();
    if (czesci.size() == 1) {
      zalaczniki_ = czesci[0];
    } else {
      for (std::size_t i = 1; i < czesci.size(); ++i)
        zalaczniki_ += (std::filesystem::path(czesci[0]) / czesci[i]).string() + "\r\n";
    }
    window->Display();
  }

  void Wstaw() {
    // Menu order without the separator: choice 6 is taken as Kontrahent.Nazwa, index 5. A new
    // field needs both lists, the limit 7 and pola in TrescDlaOdbiorcy changed together.
    const char* kPola[] = {"Kontakt.Imię", "Kontakt.Nazwisko", "Kontakt.Tytuł", "Kontakt.Stanowisko", "Kontakt.e-mail",
                           "Kontrahent.Nazwa", "Kontrahent.Nazwa pełna"};
    const int n = POPUP("Kontakt.Imię|Kontakt.Nazwisko|Kontakt.Tytuł|Kontakt.Stanowisko|Kontakt.e-mail|-|"
                        "Kontrahent.Nazwa|Kontrahent.Nazwa pełna");
    runtime::Control& t = (*window)["?MSGNOTETEXT"];
    if (n >= 1 && n <= 7) {
      // Takes over the text typed so far; otherwise the marker would go into an outdated copy and
      // Display would undo the typing.
      window->Update();
      const int caret = t.Caret();
      const std::string znacznik = std::string("<") + kPola[n - 1] + ">";
      // The caret counts characters while the string holds UTF-8 bytes. <Kontakt.Imię> has 14
      // characters but 15 bytes, so the text grows by 15 and the caret moves by 14.
      const std::size_t przed = utf8::OffsetOf(tresc_, static_cast<std::size_t>(caret));
      tresc_.insert(std::min(przed, tresc_.size()), znacznik);
      window->Display();
      t.SetCaret(caret + static_cast<int>(utf8::Length(znacznik)));
    }
    window->Select("?MSGNOTETEXT");
  }

  // Checks subject and ticks, filters the attachments, then sends one message per ticked recipient
  // within the same call. Both refusals leave the window open with the focus on the field to
  // correct.
  void Wyslij() {
    if (std::string(sulrun::Trimmed(temat_)).empty()) {
      sulrun::MSG_OSTRZEZENIE("Musisz wypełnić pole temat!");
      window->Select("?MSGSUBJECT");
      return;
    }
    if (zaznaczonych_ <= 0) {
      sulrun::MSG_OSTRZEZENIE("Musisz zaznaczyć przynajmniej jedną osobę kontaktową!");
      window->Select("?LISTA");
      return;
    }
    // a file that is not there is said before anything goes; the messages go with the others
    std::string zalaczniki;
    std::string brakujace;
    for (const std::string& sciezka : LinieZalacznikow(zalaczniki_)) {
      // With an error code an unreadable path counts as missing; the overload without it would
      // throw.
      std::error_code ec;
      if (std::filesystem::is_regular_file(sciezka, ec)) zalaczniki += (zalaczniki.empty() ? "" : ";") + sciezka;
      else brakujace += "|" + sciezka;
    }
    if (!brakujace.empty())
      sulrun::MSG_OSTRZEZENIE("Nie znaleziono pliku załącznika:" + brakujace + "||Wiadomości zostaną wysłane bez niego.");
    SETCURSOR(CURSOR_WAIT);
    runtime::Control& postep = (*window)["?POSTEP"];
    postep.SetRange(0, std::max<int>(1, static_cast<int>(odbiorcy_.size())));
    int wyslane = 0, doWyslania = 0;
    std::string odrzucone;
    int krok = 0;
    for (const OdbiorcaPoczty& o : odbiorcy_) {
      postep.SetChoice(++krok);
      if (o.IKONA != 1) continue;
      ++doWyslania;
      const std::string adres(utf8::Clip(o.EMAIL));
      const std::string tresc(utf8::Clip(TrescDlaOdbiorcy(tresc_, o)));
      // A refused message does not stop the rest, and its error text is fetched at once, before
      // the next send could replace it. With 4 ticked of 5 and one refused, the summary says 3 of
      // 4.
      if (tarvix::SULMAIL(1, adres, "", std::string(utf8::Clip(temat_)), tresc, zalaczniki, o.KONTEKST, o.ID_KONTEKSTU) == 1)
        ++wyslane;
      else
        odrzucone += "|" + adres + ": " + tarvix::LastMailError();
    }
    SETCURSOR();
    std::string komunikat = "Wysłano " + std::to_string(wyslane) + " z " + std::to_string(doWyslania) + " wiadomości.";
    if (!odrzucone.empty()) {
      komunikat += "|Nie wysłano:" + odrzucone;
      sulrun::MSG_OSTRZEZENIE(komunikat);
    } else {
      sulrun::MSG_INFORMACJA(komunikat);
    }
    // Completion is reported even if some or all addresses were refused; the message above is the
    // only place where this method shows that.
    SetResponse(classes::RequestCompleted);
  }

  std::int32_t uzycie_;
  std::string temat_, zalaczniki_, tresc_;
  std::uint8_t gdyBrak_ = 1;
  std::string wybor_ = kKontrahenci;
  std::vector<OdbiorcaPoczty> odbiorcy_;
  // Must equal the number of entries in odbiorcy_ with IKONA 1, since Wyslij refuses to send at 0.
  int zaznaczonych_ = 0;
};

}  // namespace

void EMAIL(std::int32_t uzycie) {
  EmailWindow w(uzycie);
  kelda::GLOBALRESPONSE = static_cast<std::uint8_t>(w.Run());
}

KV_PROCEDURA_OKNA(EMAIL);

}  // namespace kv
