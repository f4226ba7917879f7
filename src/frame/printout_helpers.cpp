/*
 * Assembles the address, account, payment term, header and footer texts of a printout from the
 * record buffers, configuration keys and database functions. The routines are linked by those
 * buffers: the company address search leaves its record in ADRFIR, which PODAJADRESFIRMY2 later
 * reads without looking anything up. The default address and the header texts come from FIR, so
 * the company record has to be loaded before they are asked for. Account numbers pass through a
 * choice of form and then through GroupAccountNumber, and texts placed in SQL literals go through
 * PodwojApostrofy first.
 */
#include "frame/printout_helpers.h"

#include <string>

#include "kelda/tables.h"
#include "platform/kelda/file_manager.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"

namespace kv {

using kelda::ADRFIR;
using kelda::FIR;
using kelda::KON;

namespace {

std::string Clipped(std::string_view text) { return std::string(utf8::Clip(text)); }

// The comparison is exact, so a missing key or a value in other letter case counts as not set.
bool IsSet(std::string_view scope, std::string_view key, std::string_view value) {
  return sulrun::POBIERZPARAMKONF(scope, key) == value;
}

// The company's address of kind "S" valid on `date`, else the company's default address. Leaves it
// in the ADRFIR buffer; false when there is none (a default address that cannot be read warns first
// and clears the buffer).
bool CompanyAddressOn(std::int32_t date) {
  using namespace kelda;
  bool found = CompanySeatOn(GLO.ID_FIRMY, date);
  // The seat search goes by GLO.ID_FIRMY, but the default address id is taken from the FIR buffer.
  // FIR must therefore already hold the session's company, or another company's default address
  // could be picked. Without a default id the search ends here with no warning of its own.
  if (!found && FIR.ID_ADRESU_DOM > 0) {
    FileManager& addresses = Access<ADRESY_FIRMY>();
    addresses.Open();
    ADRFIR.ID_ADRESU = FIR.ID_ADRESU_DOM;
    if (addresses.TryFetch(PK_ADRESY_FIRMY) != 0) {
      sulrun::MSG_OSTRZEZENIE("Proszę określić domyślny adres dla firmy!");
      addresses.Clear();
    } else {
      found = true;
    }
    addresses.Close();
  }
  return found;
}

}  // namespace

bool CompanySeatOn(double companyId, std::int32_t date) {
  using namespace kelda;
  FileManager& addresses = Access<ADRESY_FIRMY>();
  addresses.Open();
  ADRFIR.ID_FIRMY = companyId;
  ADRFIR.RODZAJ = "S";
  // The day acts as an upper bound of the search: SetAt positions by company, kind and day, and
  // Previous steps back to the latest start. With seats starting on days 100 and 200, a call for
  // day 150 gives the one from day 100.
  ADRFIR.DATA_OD = date;
  // The last one at or before the day in the key's order. A record of another kind or company that
  // happens to stand before the position (a correspondence address) is not the seat's address.
  const bool found = addresses.SetAt(ADRSYFIR_IDFIR_DATA) == 0 && addresses.Previous() == 0 &&
                     ADRFIR.ID_FIRMY == companyId && ADRFIR.RODZAJ == "S";
  // Previous may have loaded a neighbouring record before the company and kind were compared.
  // Clearing the buffer keeps that foreign address from being printed by code that reads ADRFIR
  // afterwards.
  if (!found) addresses.Clear();
  addresses.Close();
  return found;
}

std::string PODAJADRESFIRMY(std::int32_t date, std::uint8_t fullForm) {
  if (!CompanyAddressOn(date)) {
    // When a default address was set but could not be read, the user sees this warning as a second
    // one, after that of CompanyAddressOn.
    sulrun::MSG_OSTRZEZENIE("Nie znaleziono adresu dla firmy!");
    return {};
  }
  const std::string street = Clipped(sulrun::PODAJADRES(ADRFIR.ULICA.str(), ADRFIR.NR_DOMU.str(), ADRFIR.NR_LOKALU.str()));
  std::string result;
  // The short form complements PODAJADRESFIRMY2, which prints the post office in place of the town
  // when one is filled in. If the two differ, the town would appear nowhere, so it is put before
  // the street here; if they are equal or the post office is empty, the street alone is enough.
  if (fullForm == 1) {
    result = ADRFIR.KOD_POCZTOWY.str() + " " + ADRFIR.MIEJSCOWOSC.str() + " " + street;
  } else if (!ADRFIR.POCZTA.empty() && !(ADRFIR.POCZTA == ADRFIR.MIEJSCOWOSC.str())) {
    result = ADRFIR.MIEJSCOWOSC.str() + " " + street;
  } else {
    result = street;
  }
  return std::string(utf8::Left(result, 99));
}

std::string PODAJTELFAKSFIRMY(std::int32_t date) {
  if (!CompanyAddressOn(date)) {
    sulrun::MSG_OSTRZEZENIE("Nie znaleziono danych adresowych dla firmy!");
    return {};
  }
  std::string result = ADRFIR.TELEFON.empty() ? std::string() : "Tel.: " + ADRFIR.TELEFON.str();
  result = Clipped(result);
  if (!result.empty()) result += " / ";
  if (!ADRFIR.FAX.empty()) result += "Fax: " + ADRFIR.FAX.str();
  return std::string(utf8::Left(result, 100));
}

std::uint8_t PobierzDaneKontrahenta(std::int32_t date, double contractorId) {
  using namespace kelda;
  // An id of 0 counts as success, not as a failed lookup: KON and GENCRM keep what they held
  // before the call.
  if (contractorId == 0) return 0;
  GENCRM.ID_KONTRAHENTA = static_cast<std::int32_t>(contractorId);
  FileManager& contractors = Access<KONTRAHENT>();
  contractors.Open();
  KON.ID_KONTRAHENTA = contractorId;
  // The whole contractor record is read first because the query below replaces just seven of its
  // fields. PLATNIK_VAT and PESEL, used for the missing name at the end, still come from this
  // read.
  const int missing = contractors.TryFetch(PK_KONTRAHENT);
  contractors.Close();
  if (missing != 0) {
    sulrun::MSG_OSTRZEZENIE("Nie znaleziono kontrahenta!");
    return 1;
  }
  // The selected columns arrive by position in VAX.P1 to VAX.P7, so the order of this list and
  // that of the assignments to KON must change together.
  sulrun::EXECSQL("select nazwa_pelna,nip,SYM_KRAJU,KOD_POCZTOWY,MIEJSCOWOSC,ULICA_LOKAL,WOJEWODZTWO from "
                  "dbo.VN_Func_AdresKontrahenta(" + sulrun::IdText(contractorId) + "," + std::to_string(date) + ")");
  if (ERRORCODE() != 0) {
    sulrun::MSG_OSTRZEZENIE(FILEERROR().empty() ? ERROR() : FILEERROR());
    return 1;
  }
  ResultFile& vax = ResultFileOf(ResultFileId::VAX);
  // No row reads as a row of empty texts: nothing of another contractor is left in the buffer.
  if (vax.Next() != 0) vax.Clear();
  KON.NAZWA_PELNA = VAX.P1.str();
  KON.NIP = VAX.P2.str();
  KON.SYM_KRAJU = VAX.P3.str();
  KON.KOD_POCZTOWY = VAX.P4.str();
  KON.MIEJSCOWOSC = VAX.P5.str();
  KON.ULICA_LOKAL = VAX.P6.str();
  KON.WOJEWODZTWO = VAX.P7.str();
  // A contractor without a name is identified by number instead: the NIP for a VAT payer, the
  // PESEL for others.
  if (KON.NAZWA_PELNA.empty()) KON.NAZWA_PELNA = KON.PLATNIK_VAT == 1 ? KON.NIP.str() : KON.PESEL.str();
  return 0;
}

std::string PODAJADRESFIRMY2() {
  const std::string town = ADRFIR.POCZTA.empty() ? ADRFIR.MIEJSCOWOSC.str() : ADRFIR.POCZTA.str();
  return ADRFIR.KOD_POCZTOWY.str() + " " + town;
}

void PODAJNAGLOWEKMAGAZYNU(double warehouseId, std::string& header, std::size_t capacity) {
  // Clearing first means that the early return on a failed query hands back an empty header, never
  // the caller's previous text.
  header.clear();
  const std::string second = FIR.NAGLOWEK2.clip();
  if (IsSet("s", "NagDokMag", "Tak") && warehouseId != 0) {
    const std::string own =
        sulrun::FUNCSQL("select naglowek from magazyn with (nolock) where id_magazynu=" + sulrun::IdText(warehouseId));
    // A failed query does not fall back to the company's header. The error status stays as the
    // statement left it, for the caller to examine.
    if (ERRORCODE() != 0) return;
    // The warehouse's text takes the place of the company's first header text only; the second
    // still follows it on a new line. A blank warehouse text falls through to the company's pair
    // below.
    if (!sulrun::Trimmed(own).empty()) {
      if (!second.empty()) header = Clipped(own) + "\r\n" + second;
      else header = own;
      header = std::string(utf8::Left(header, capacity));
      return;
    }
  }
  // The company's two header texts are two parts of the header: the second starts on a line of its
  // own unless the first already ends with a line break.
  const std::string first = FIR.NAGLOWEK1.clip();
  const bool lineBreak = !first.empty() && !second.empty() && first.back() != '\n';
  if (!first.empty() || !second.empty())
    header = std::string(utf8::Left(first + (lineBreak ? "\r\n" : "") + second, capacity));
}

std::string PodajRachunekBankowy(std::string_view accountNumber, std::string_view checkDigits, std::uint8_t ibanForm,
                                 std::uint8_t followConfiguration, std::int32_t contractorId,
                                 std::int32_t companyAccountId) {
  std::string digits(checkDigits);
  std::string working;
  const std::string virtualAccount =
      sulrun::FUNCSQL("select dbo.VN_Func_RachunekWirtualnyKontr(" + std::to_string(contractorId) + "," +
                      std::to_string(companyAccountId) + ")");
  if (!virtualAccount.empty()) {
    working = std::string(utf8::Left(virtualAccount, 99));
    // The check digits belong to the account that was just replaced. Left in place, they would be
    // put in front of the virtual account by plainForm or by the fallback of ibanFormOf.
    digits.clear();
  } else {
    working = Clipped(accountNumber);
  }
  const auto plainForm = [&] {
    // Check digits "61" and account "109010140000071219812874" join to 26 characters, which
    // GroupAccountNumber then prints as "61 1090 1014 0000 0712 1981 2874".
    if (!sulrun::Trimmed(digits).empty()) working = Clipped(digits) + Clipped(working);
  };
  // A conversion that gives nothing leaves the account as it is, with its check digits: an account
  // is never printed empty.
  const auto ibanFormOf = [&] {
    const std::string copy = working;
    working = sulrun::IBAN_KONWERSJA(working);
    if (working.empty()) working = std::string(digits) + copy;
  };
  // The configuration takes precedence: ibanForm is looked at only when followConfiguration is 0.
  if (followConfiguration) {
    if (IsSet("s", "IBAN", "Tak")) ibanFormOf();
    else plainForm();
  } else if (ibanForm == 1) {
    ibanFormOf();
  } else {
    plainForm();
  }
  return GroupAccountNumber(working);
}

std::string PodajTerminPlatnosci(std::int32_t issueDate, std::int32_t alternativeDate, std::int32_t dueDate,
                                 std::string_view paymentForm) {
  const bool fromIssue = IsSet("s", "TermPlatOdDaty", "Wystawienia") || alternativeDate == 0;
  const std::int32_t start = fromIssue ? issueDate : alternativeDate;
  // Dates are day numbers, so the difference is the term in days: a start on day 81000 and a due
  // date on day 81014 give 14.
  const std::int32_t days = dueDate - start;
  const std::string due = FormatPicture(Value(dueDate), "@d17");
  // A term of no days prints just the date, and nothing at all for the payment form "przedpłata".
  // That form has no effect on terms of any other length.
  if (days == 0) return utf8::Clip(paymentForm) == "przedpłata" ? std::string() : "Termin: " + due;
  if (days == 1) return "Termin: 1 dzień upływa " + due;
  // A due date before the start is shown as 0 days, while the date printed after it remains the
  // real one.
  return "Termin: " + std::to_string(days < 0 ? 0 : days) + " dni upływa " + due;
}

std::string PodwojApostrofy(std::string_view text, bool przytnij) {
  const std::string_view trimmed = przytnij ? sulrun::Trimmed(text) : text;
  std::string result;
  result.reserve(trimmed.size() + 8);
  // Walking byte by byte is sound for UTF-8, because the apostrophe's byte never occurs inside a
  // longer character. For example " d'Or " becomes "d''Or" when blanks are removed.
  for (char c : trimmed) {
    result += c;
    if (c == '\'') result += '\'';
  }
  return result;
}

std::string GroupAccountNumber(std::string_view account) {
  std::string digits;
  for (char c : account)
    if (c != ' ' && c != '-') digits += c;
  // Characters 1-2, then groups of four from the 3rd; the six groups of a Polish account always
  // stand (empty when the text is short), further characters form further groups.
  std::string result(utf8::Sub(digits, 0, 2));
  const std::size_t length = utf8::Length(digits);
  // With 26 characters the groups start at 2, 6, 10, 14, 18 and 22. With 28 a seventh starts at 26
  // and holds the last two. An empty account gives six blanks, so a caller cannot recognise a
  // missing account by an empty result.
  for (std::size_t start = 2, group = 0; group < 6 || start < length; start += 4, ++group) {
    result += ' ';
    result += utf8::Sub(digits, start, 4);
  }
  return result;
}

std::string TekstBleduZapytania() {
  return std::string(utf8::Clip(ERRORCODE() == kErrDriver ? FILEERROR() : ERROR()));
}

std::string FooterText(const Decimal& databaseVersion) {
  const std::string version = FormatPicture(Value(databaseVersion), "n7.4");
  // For 9.1234 the picture keeps four decimals, the last four characters are "1234", and read as a
  // number they are laid out as 1.23.4. The digit before the decimal point does not reach the
  // footer.
  const std::string lastFour = version.size() >= 4 ? version.substr(version.size() - 4) : version;
  const std::string v = FormatPicture(Value(lastFour).toDecimal(), "P#.##.#P");
  return "Wydrukowano z programu Orvane dla Windows (wersja " + v + ")";
}

std::string FooterTextOn(const Decimal& databaseVersion, std::int32_t day) {
  return std::string(utf8::Left(FooterText(databaseVersion) + " dnia " +
                                    FormatPicture(Value(static_cast<long long>(day)), "@d17"),
                                100));
}

// Call this before the header and address routines, which read FIR without loading it themselves.
void WczytajFirmeSesji() {
  kelda::FIR.ID_FIRMY = kelda::GLO.ID_FIRMY;
  if (kelda::Access<kelda::FIRMA>().Fetch(kelda::PK_FIRMA) != 0) kelda::Access<kelda::FIRMA>().Clear();
}

std::string TekstStopkiDomyslnej() {
  // Trailing blanks are cut before the test, so a default made of blanks alone also yields the
  // program's own footer line.
  std::string domyslny(utf8::Clip(kelda::GLO.WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY.str()));
  return domyslny.empty() ? FooterText(kelda::GLO.WERSJABAZY.get()) : domyslny;
}

std::string KodKreskowyEAN13(std::string_view cyfry) {
  return sulrun::FUNCSQL("select dbo.ZD_Func_Ascii2EAN13('" + PodwojApostrofy(utf8::Clip(cyfry)) + "')");
}

void DopiszOpisPrompt(std::string& opis, std::string_view napis) {
  // The line break depends on the block so far, not on the new text. An empty text added after
  // "Firma:" still takes a line, which keeps captions and values level; an empty text added first
  // takes none.
  if (!opis.empty()) opis += "\r\n";
  opis += napis;
}

void DopiszOpisWartosc(std::string& opis, std::string_view wartosc) { DopiszOpisPrompt(opis, wartosc); }

std::string UwagaDostepu(std::string_view slot) {
  return sulrun::Trimmed(utf8::Clip(slot)).empty() ? std::string() : std::string(kUwagaDostepuDokumentow);
}

std::string OpisMagazynu(double warehouseId) {
  // The id is placed in the MAG buffer as the key that Fetch looks up, so the warehouse the caller
  // had there is lost.
  kelda::MAG.ID_MAGAZYNU = warehouseId;
  if (kelda::Access<kelda::MAGAZYN>().Fetch(kelda::PK_MAGAZYN) != 0) return {};
  return kelda::MAG.SYMBOL.clip() + "  (" + kelda::MAG.NAZWA.clip() + ")";
}

}  // namespace kv
