// The launchers of outside report programs (Crystal runner, report server, analytics product), the
// list filter and sort order of the host as SQL, the stored Crystal filter merged into an SQL text,
// and the window "Parametry raportu" (WykonajRaportCrystalaCN, layout kolva189).
#include "frame/outside_launchers.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/printout_helpers.h"
#include "frame/report_choice.h"
#include "frame/window_procedures.h"
#include "frame/window_shell.h"
#include "kelda/tables.h"
#include "platform/kelda/file_manager.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/profile.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/shell/shell.h"
#include "platform/suldef/suldef.h"
#include "platform/sulrun/filter.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "shared/local_path.h"
#include "shared/run_data.h"

namespace kv {

using namespace kelda;

namespace {

constexpr const char* kCrystalRunner = "Vitrel.exe";
constexpr const char* kSlotBefore = "XGWW1";
constexpr const char* kSlotAfter = "XGWW2";
constexpr std::size_t kOwnerWidth = 255;
constexpr std::size_t kPathWidth = 260;

std::string Number(double v) { return RealToText(v); }
std::string Whole(long long v) { return std::to_string(v); }

std::string Cut(std::string_view text, std::size_t characters) { return std::string(utf8::Left(text, characters)); }

// A text at its full width of characters: cut, or blank-padded.
std::string AtWidth(std::string_view text, std::size_t width) {
  std::string s = Cut(text, width);
  const std::size_t n = utf8::Length(s);
  if (n < width) s.append(width - n, ' ');
  return s;
}

bool Blank(std::string_view s) { return sulrun::Trimmed(s).empty(); }

// The database owner text without its password part (the fourth comma-separated part), and that
// password.
std::pair<std::string, std::string> OwnerWithoutPassword(const std::string& owner) {
  std::vector<std::string> parts;
  std::size_t b = 0;
  for (std::size_t e; (e = owner.find(',', b)) != std::string::npos; b = e + 1) parts.push_back(owner.substr(b, e - b));
  parts.push_back(owner.substr(b));
  if (parts.size() < 4) return {owner, {}};
  std::string password = std::string(sulrun::Trimmed(parts[3]));
  parts[3].clear();
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
  return {out, password};
}

// A value for a key line of a profile file: control characters (a line break would start another
// key) become blanks; a value with blanks at its ends or in quotes of its own is quoted, so that it
// reads back as it was written.
std::string ProfileValue(std::string_view value) {
  std::string v(value);
  for (char& c : v)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  if (v.empty()) return v;
  const bool quote = v.front() == ' ' || v.back() == ' ' || (v.size() >= 2 && v.front() == '"' && v.back() == '"');
  return quote ? "\"" + v + "\"" : v;
}

// A parameter value of the report server's command line: every byte outside the unreserved
// characters of an address as %XX, so that "&" or "=" in a text adds no parameter.
std::string PercentEncoded(std::string_view value) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// The report in the RAPORT buffer read again by its number; false (with a warning) when the
// catalogue has no such report.
bool ReadReportAgain() {
  FileManager& f = Access<RAPORT>();
  f.Open();
  const double number = RAP.ID_RAPORTU;
  f.Clear();
  RAP.ID_RAPORTU = number;
  const bool found = f.TryFetch(PK_RAPORT) == 0;
  f.Close();
  if (!found) sulrun::MSG_OSTRZEZENIE("Brak podanego raportu!");
  return found;
}

bool MayRun() {
  if (sulrun::DOSTEPDORAPORTUOK(static_cast<std::int32_t>(RAP.ID_RAPORTU)) != sulrun::kReportNoAccess) return true;
  sulrun::MSG_OSTRZEZENIE("Nie masz odpowiednich uprawnień aby wykonać ten raport!");
  return false;
}

// The report server's and the analytics product's report: the user may run it, it is of `kind`
// (its row read again by its number when no document is given). Another kind: nothing, silently.
bool ReportOfKind(std::uint8_t kind, double documentId) {
  if (!MayRun()) return false;
  if (documentId == 0 && !ReadReportAgain()) return false;
  return RAP.CRYSTAL == kind;
}

// The period's last day as the runners take it: 99999 for a period without an end.
long long EndOfPeriod() { return GLO.DATA_DO.get() == 0 ? 99999 : static_cast<long long>(GLO.DATA_DO.get()); }

struct SlotVariable {
  const char* name;
  const char* type;
  std::string value;
};

// "XGWW1" before the start: false when its script cancels the launch.
bool HookBefore(double report, double document, std::int32_t code, const std::vector<SlotVariable>& extra,
                bool pdfName) {
  suldef::SLOTY_USTAWZMIENNA(kSlotBefore, "$Raport_KontekstUruchomienia", "varchar(50)", Whole(code), 0);
  if (pdfName)
    suldef::SLOTY_USTAWZMIENNA(kSlotBefore, "$Raport_NazwaRaportuPDF", "varchar(50)", NAZWAPDFZESLOTU.str(), 1);
  for (const SlotVariable& v : extra) suldef::SLOTY_USTAWZMIENNA(kSlotBefore, v.name, v.type, v.value, 0);
  if (suldef::SLOTY_RUN(kSlotBefore, report, 0, document) == 0) {
    suldef::SLOTY_KASUJZMIENNEGNIAZDA(kSlotBefore);
    if (pdfName) NAZWAPDFZESLOTU = "";
    return false;
  }
  if (pdfName) NAZWAPDFZESLOTU = suldef::SLOTY_POBIERZZMIENNA(kSlotBefore, "$Raport_NazwaRaportuPDF");
  suldef::SLOTY_KASUJZMIENNEGNIAZDA(kSlotBefore);
  return true;
}

// "XGWW2" after the start, whatever it answers.
void HookAfter(double report, double document, std::int32_t code, const std::vector<SlotVariable>& extra) {
  suldef::SLOTY_USTAWZMIENNA(kSlotAfter, "$Raport_KontekstUruchomienia", "varchar(50)", Whole(code), 0);
  suldef::SLOTY_USTAWZMIENNA(kSlotAfter, "$Raport_podglad_drukuj_anuluj", "tinyint", "0", 0);
  for (const SlotVariable& v : extra) suldef::SLOTY_USTAWZMIENNA(kSlotAfter, v.name, v.type, v.value, 0);
  suldef::SLOTY_RUN(kSlotAfter, report, 0, document);
  suldef::SLOTY_KASUJZMIENNEGNIAZDA(kSlotAfter);
}

// Starts the command line written the product's way (program first): the words after the program
// as its arguments. A program that cannot be started is told.
bool StartCommandLine(const std::string& line, const shell::Environment& environment = {}) {
  std::vector<std::string> words = shell::SplitCommandLine(line);
  if (words.empty()) return false;
  const std::string program = words.front();
  words.erase(words.begin());
  const shell::StartResult r = shell::StartProgram(program, words, {}, environment);
  if (!r.started) {
    sulrun::MSG_OSTRZEZENIE("Nie uruchomiono programu raportu.|" + r.error);
    return false;
  }
  ++PrzebiegiWatku().uruchomione;
  GLOBALRESPONSE = 1;
  return true;
}

// A runner that is not installed: told, and nothing is written for it.
bool RunnerPresent(const std::string& program, const std::string& what) {
  if (!shell::FindProgram(program).empty()) return true;
  sulrun::MSG_OSTRZEZENIE("Nie znaleziono programu „" + program + "”, który wykonuje " + what +
                          ".|Raport nie został uruchomiony.");
  return false;
}

bool WriteProfile(const std::string& file, std::string_view section,
                  const std::vector<std::pair<std::string, std::optional<std::string>>>& keys) {
  if (runtime::WriteProfileKeys(file, section, keys, runtime::ProfileAccess::Private)) return true;
  sulrun::MSG_OSTRZEZENIE("Nie można zapisać pliku „" + file + "” dla programu raportu.|" + ERROR() +
                          "|Raport nie został uruchomiony.");
  return false;
}

// The list places of the host: the record prefix of the list's filter, the key and the table the
// report's filter column is restricted by.
struct ListPlace {
  const char* place;
  const char* prefix;
  const char* orderPrefix;  // nullptr: the place's sort order is not passed on
  const char* key;
  const char* table;
};
constexpr ListPlace kListPlaces[] = {
    {"VN_Crm", "CRMZ:", "CRMZ:", "a.ID_ZADANIA", "CRM_ZADANIE a"},
    {"VN_Kontrahent", "KON:", "KON:", "a.ID_KONTRAHENTA", "KONTRAHENT a"},
    {"KT_ZEST_DM", "DOKMAG:", "DOKMAG:", "a.ID_DOK_MAGAZYNOWEGO", "DOKUMENT_MAGAZYNOWY a"},
    {"KT_WZk", "KORDM:", "KORDM:", "a.ID_DOK_MAGAZYNOWEGO", "DOKUMENT_MAGAZYNOWY a"},
    {"KT_PZk", "KORDM:", "KORDM:", "a.ID_DOK_MAGAZYNOWEGO", "DOKUMENT_MAGAZYNOWY a"},
    {"KT_ZEST_DH", "DOKH:", "DOKH:", "a.ID_DOKUMENTU_HANDLOWEGO", "DOKUMENT_HANDLOWY a"},
    {"KT_Produkcja", "ZLEV:", "ZLEV:", "a.ID_ZLECENIA", "ZLECENIE_PRODUKCYJNE a"},
    {"KT_AnalArtykulu", "ART:", "ART:", "a.ID_ARTYKULU", "ARTYKUL a"},
    {"KT_HisMag", "HIS:", "ART:", "a.ID_POZYCJI", "HISTORIA_MAGAZYNU a"},
    {"ZD_ZEST_ZAM", "ZAM:", "ZAM:", "a.ID_ZAMOWIENIA", "ZAMOWIENIE_V a"},
    {"VN_ZEST_FIN", "DOKF:", "DOKF:", "a.ID_DOKUMENTU_FINANSOWEGO", "DOKUMENT_FINANSOWY a"},
    {"VN_ZEST_ROZRACH", "ROZ:", "ROZ:", "a.ID_ROZRACHUNKU", "ROZRACHUNEK_V a"},
    {"VN_ZEST_SAD", "SAD:", "SAD:", "a.ID_SADU", "SAD a"},
    {"VN_Akcyza", "AKCD:", nullptr, "a.ID_DOK_DOSTAWY", "AKCYZA_DOSTAWA a"},
    {"VN_AkcyzaDom", "AKCD:", nullptr, "a.ID_DOK_DOSTAWY", "AKCYZA_DOSTAWA a"},
};

const ListPlace* FindListPlace(std::string_view place) {
  for (const ListPlace& p : kListPlaces)
    if (TenSamKodMiejsca(place, p.place)) return &p;
  return nullptr;
}

// The digits after `name` (such as "uzycie=") in the lower-cased text; nullopt when none follow.
std::optional<long long> NumberAfter(const std::string& lower, std::string_view name) {
  std::size_t at = lower.find(name);
  if (at == std::string::npos) return std::nullopt;
  at += name.size();
  while (at < lower.size() && lower[at] == ' ') ++at;
  std::size_t end = at;
  while (end < lower.size() && std::isdigit(static_cast<unsigned char>(lower[end]))) ++end;
  if (end == at || end - at > 15) return std::nullopt;
  return std::stoll(lower.substr(at, end - at));
}

}  // namespace

std::string PlikProfiluCrystala() { return SciezkaLokalna(PolaczSciezke(GLO.PATH.clip(), "orvane.ini")); }
std::string PlikProfiluSerweraRaportow() { return SciezkaLokalna(PolaczSciezke(GLO.CUTEMP.clip(), "TavroRS.ini")); }

bool CrystalFileExists(std::string_view file) {
  const std::string f(sulrun::Trimmed(file));
  if (f.empty()) return true;
  const std::string path = f.size() > 1 && f[1] == ':' ? f : PolaczSciezke(GLO.LOCALPATH.clip(), f);
  std::error_code ec;
  return std::filesystem::exists(SciezkaLokalna(path), ec);
}

// --- The host's list filter and sort order -------------------------------------------------------

std::string FILTRBROWSERA(std::string_view place) {
  const ListPlace* p = FindListPlace(place);
  if (!p) return {};
  const std::string column = RAP.KOLUMNA_FILTRA.clip();
  const std::string filter = PRL.FILTR.clip();
  std::string lower = filter;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // 1. A production list that works on its marked rows: the same marked rows, written anew from
  // their usage code and user (the numbers of the phrase, else the list's code and the user).
  if (TenSamKodMiejsca(place, "KT_Produkcja") && lower.find("in (select id from zaznaczone") != std::string::npos) {
    const long long usage = NumberAfter(lower, "uzycie=").value_or(KodKontekstuRaportu("KT_PRODUKCJA"));
    const long long user = NumberAfter(lower, "id_sesji=").value_or(static_cast<long long>(GLO.ID_UZYTKOWNIKA));
    return column + " in (select id from zaznaczone where uzycie=" + Whole(usage) + " and id_sesji=" + Whole(user) + ")";
  }
  // 2. The list's filter as SQL over "a.".
  std::string condition = Cut(sulrun::PRZYGOTUJFILTR(filter, p->prefix, "", "a.", ""), 1999);
  if (TenSamKodMiejsca(place, "KT_HisMag")) condition = Cut(sulrun::PRZYGOTUJFILTR(filter, "ART:", "", "a.", ""), 1999);
  // 3. The host's extra condition.
  std::string extra = PRL.FILTRSQL.clip();
  if (std::string_view t = sulrun::Trimmed(extra); !t.empty() && t.front() == '+') extra = std::string(t.substr(1));
  if (!Blank(extra)) condition = Blank(condition) ? extra : condition + " and " + extra;
  // 4. Without any condition the report is not restricted at all.
  if (Blank(condition)) return {};
  return column + " in (select " + p->key + " from " + p->table + " where " + condition + ")";
}

std::string ORDERBROWSERA(std::string_view alias, std::string_view place) {
  const ListPlace* p = FindListPlace(place);
  if (!p || !p->orderPrefix) return {};
  std::string a(utf8::Clip(alias));
  if (a.empty() || a.back() != '.') a += '.';
  return Cut(sulrun::PRZYGOTUJFILTR(PRL.ORDER.clip(), p->orderPrefix, "", a, ""), 999);
}

std::string FILTRRAPORTU(std::string_view /*unused*/, std::string_view sql) {
  std::string filter;
  if (RAP.CZY_FILTR == 1)
    filter = Cut(runtime::ReadProfileKey(PlikProfiluCrystala(), "Crystal", "Filtr").value_or(""), 999);
  const std::string extra = RAP.TEKST_DODATKOWY.clip();
  if (!Blank(extra)) filter = Blank(filter) ? extra : filter + " and " + extra;
  if (Blank(filter)) return std::string(sql);
  const std::string upper = sulrun::AsciiUpper(sql);
  const std::string joint = upper.find("WHERE") != std::string::npos ? " and " : " where ";
  std::string result;
  if (const std::size_t order = upper.find("ORDER BY"); order != std::string::npos)
    result = std::string(sql.substr(0, order)) + joint + filter + " " + std::string(utf8::Clip(sql.substr(order)));
  else
    result = std::string(sql) + joint + filter;
  return Cut(result, 19999);
}

// --- The launchers --------------------------------------------------------------------------------

void WYKONAJRAPORTCRYSTALA(double documentId, std::string_view place) {
  GLOBALRESPONSE = 2;  // 1 once the program is started
  // The catalogue row as it is now: a caller may have set only the report's number.
  if (!ReadReportAgain() || !MayRun()) return;
  const double report = RAP.ID_RAPORTU;
  const std::int32_t code = KodKontekstuRaportu(place);
  if (!RunnerPresent(kCrystalRunner, "raporty Crystal Reports")) return;
  // 2. Section "Crystal" of the profile file: keys not written keep the values of an earlier run.
  std::vector<std::pair<std::string, std::optional<std::string>>> keys;
  if (RAP.CZY_PORZADEK == 1) keys.emplace_back("Order", ProfileValue(ORDERBROWSERA(RAP.ALIAS_PORZADKU.clip(), place)));
  if (RAP.CZY_FILTR == 1) keys.emplace_back("Filtr", ProfileValue(FILTRBROWSERA(place)));
  keys.emplace_back("Zakres_Od", Whole(static_cast<long long>(GLO.DATA_OD.get())));
  keys.emplace_back("Zakres_Do", Whole(EndOfPeriod()));
  keys.emplace_back("Opis_zakresu", ProfileValue(GLO.ZAKRESOPIS.clip()));
  keys.emplace_back("Path", ProfileValue(GLO.PATH.clip()));
  if (!WriteProfile(PlikProfiluCrystala(), "Crystal", keys)) return;
  // 3. The slot before.
  if (!HookBefore(report, documentId, code, {}, true)) return;
  // 4. The runner: one argument of the items joined by commas.
  const auto [owner, password] = OwnerWithoutPassword(GLO.OWNERNAME.str());
  std::string line = std::string(kCrystalRunner) + " " + shell::QuoteForCommandLine(AtWidth(owner, kOwnerWidth)) + "," +
                     Number(report) + "," + Number(documentId) + "," + Number(GLO.ID_FIRMY) + "," +
                     Number(GLO.ID_MAGAZYNU) + "," + shell::QuoteForCommandLine(AtWidth(GLO.PATH.str(), kPathWidth)) +
                     "," + Number(GLO.ID_UZYTKOWNIKA) + "," + Whole(code);
  if (const std::string pdf = NAZWAPDFZESLOTU.clip(); !Blank(pdf)) line += "," + shell::QuoteForCommandLine(pdf);
  shell::Environment environment;
  if (!password.empty()) environment.emplace_back(kZmiennaHaslaBazy, password);
  StartCommandLine(line, environment);
  NAZWAPDFZESLOTU = "";
  // 5. The slot after.
  HookAfter(report, documentId, code, {});
}

void WYKONAJRAPORTRS(double documentId, std::string_view place) {
  GLOBALRESPONSE = 2;  // 1 once the program is started
  if (!ReportOfKind(4, documentId)) return;
  const double report = RAP.ID_RAPORTU;
  const std::int32_t code = KodKontekstuRaportu(place);
  const std::string program = SciezkaLokalna(PolaczSciezke(GLO.LOCALPATH.clip(), "Tesmorin.exe"));
  if (!RunnerPresent(program, "raporty serwera raportów")) return;
  // 4. The profile file, made anew.
  const std::string file = PlikProfiluSerweraRaportow();
  std::error_code ec;
  std::filesystem::remove(file, ec);
  const bool filtered = RAP.CZY_FILTR == 1;
  if (!WriteProfile(file, RAP.PLIK.clip(), {{"Filtr", ProfileValue(filtered ? FILTRBROWSERA(place) : std::string())}}))
    return;
  // 5. The parameter text.
  std::string parameters;
  if (RAP.PAR_ID_FIRMY == 1) parameters += "&id_firmy=" + PercentEncoded(Number(GLO.ID_FIRMY));
  if (RAP.PAR_ID_MAGAZYNU == 1) parameters += "&id_magazynu=" + PercentEncoded(Number(GLO.ID_MAGAZYNU));
  if (RAP.PAR_ID_OBIEKTU == 1) parameters += "&id_obiektu=" + PercentEncoded(Number(documentId));
  if (RAP.PAR_ZAKRES_OD == 1) parameters += "&zakres_od=" + Whole(static_cast<long long>(GLO.DATA_OD.get()));
  if (RAP.PAR_ZAKRES_DO == 1) parameters += "&zakres_do=" + Whole(EndOfPeriod());
  if (RAP.PAR_OPIS_ZAKRESU == 1) parameters += "&opis_zakresu=" + PercentEncoded(GLO.ZAKRESOPIS.clip());
  if (filtered) parameters += "&Filtr=";
  parameters = Cut(parameters, 1024);
  // 6.-8.
  if (!HookBefore(report, documentId, code, {}, false)) return;
  StartCommandLine(shell::QuoteForCommandLine(program) + " " + shell::QuoteForCommandLine(RAP.TEKST_DODATKOWY.clip()) +
                   " " + shell::QuoteForCommandLine(RAP.PLIK.clip()) + " " + shell::QuoteForCommandLine(parameters));
  HookAfter(report, documentId, code, {});
}

void WYKONAJRAPORTNELVIX(double documentId, std::string_view place) {
  GLOBALRESPONSE = 2;  // 1 once the program is started
  if (!ReportOfKind(5, documentId)) return;
  const double report = RAP.ID_RAPORTU;
  const std::int32_t code = KodKontekstuRaportu(place);
  const std::string program = SciezkaLokalna(PolaczSciezke(GLO.PROGCOMMONTAVRO.clip(), "Nelvix\\nelvix.exe"));
  const bool present = !shell::FindProgram(program).empty();
  const std::vector<SlotVariable> missing{{"$Raport_BrakProgNelvixApp", "tinyint", present ? "0" : "1"}};
  if (!HookBefore(report, documentId, code, missing, false)) return;
  if (present) {
    sulrun::EXECSQL("call pr_bi_zapisz_filtr_aplikacji_prg(" + Number(report) + ",3,'" +
                    PodwojApostrofy(FILTRBROWSERA(place)) + "')");
    const bool stored = ERRORCODE() == 0;
    const std::string why = FILEERROR();
    sulrun::CLOSESQL();
    if (stored) {
      StartCommandLine(shell::QuoteForCommandLine(program) + " " +
                       shell::QuoteForCommandLine(GLO.SERWER.clip() + "," + GLO.BAZA.clip() + "," + GLO.LOGIN.clip()) +
                       " " + shell::QuoteForCommandLine("3," + Number(report)));
    } else {
      // The program would show the filter of an earlier run.
      sulrun::MSG_OSTRZEZENIE("Nie udało się przekazać filtru raportu do programu Nelvix.|" + why +
                              "|Raport nie został uruchomiony.");
    }
  } else {
    sulrun::MSG_OSTRZEZENIE(
        "Brak wymaganego komponentu do obsługi raportu! Zainstaluj program Nelvix aby wykonać raport.");
  }
  HookAfter(report, documentId, code, missing);
}

// --- The window "Parametry raportu" ---------------------------------------------------------------

namespace {

ParametryRaportuCrystala& Parameters() {
  thread_local ParametryRaportuCrystala p;
  return p;
}

class ParametryRaportuWindow : public ShellWindow {
 public:
  ParametryRaportuWindow()
      : ShellWindow({.procedure = "WykonajRaportCrystalaCN", .module = "kolva189", .layout = "WykonajRaportCrystalaCN"}) {}

  std::uint8_t chosen = 0;

 protected:
  void OpenFiles() override {
    Access<FORMULA_RAPORTU>().Open();
    Access<RAPORT>().Open();
    const double number = RAP.ID_RAPORTU;
    Access<RAPORT>().Clear();
    RAP.ID_RAPORTU = number;
    Access<RAPORT>().TryFetch(PK_RAPORT);
  }
  void CloseFiles() override {
    Access<FORMULA_RAPORTU>().Close();
    Access<RAPORT>().Close();
  }
  void LoadData() override {
    GLO.ILOSCKOPII = 1;
    copies_ = 1;
    window->Use("?GLO:ILOSCKOPII", copies_);
    window->Use("?POKAZSQL", showSql_);
    (*window)["?RAP:NAZWA"].SetText(RAP.NAZWA.clip());
    (*window)["?RAP:OPIS"].SetText(RAP.OPIS.clip());
    if (RAP.OPIS.empty()) (*window)["?RAP:OPIS"].Hide();
    CancelControl = window->Number("?REZYGNUJ");
    window->Display();
  }
  int TakeAccepted() override {
    const std::string label = window->Field() ? window->At(window->Field())->Label() : std::string();
    if (label == "?PODGLAD" || label == "?DRUKUJ") {
      window->Update();
      GLO.ILOSCKOPII = copies_ < 1 ? 1 : copies_;
      Parameters().tryb = label == "?PODGLAD" ? 'C' : 'P';
      Parameters().pokazZapytanie = showSql_ == 1;
      chosen = 1;
    }
    return ShellWindow::TakeAccepted();
  }

 private:
  std::int32_t copies_ = 1;
  std::uint8_t showSql_ = 0;
};

}  // namespace

void WYKONAJRAPORTCRYSTALACN(double /*unused1*/, std::string_view /*unused2*/) {
  Parameters() = {};
  ParametryRaportuWindow w;
  w.Run();
  GLOBALRESPONSE = w.chosen ? 1 : 2;
}

const ParametryRaportuCrystala& OstatnieParametryRaportuCrystala() { return Parameters(); }

KV_PROCEDURA_OKNA(WYKONAJRAPORTCRYSTALA);
KV_PROCEDURA_OKNA(WYKONAJRAPORTCRYSTALACN);
KV_PROCEDURA_OKNA(WYKONAJRAPORTRS);
KV_PROCEDURA_OKNA(WYKONAJRAPORTNELVIX);
KV_PROCEDURA_OKNA(FILTRBROWSERA);
KV_PROCEDURA_OKNA(ORDERBROWSERA);
KV_PROCEDURA_OKNA(FILTRRAPORTU);

}  // namespace kv
