// The deduction lines and the buyer's declaration of the RR invoices (potracenia_rr.h).
#include "invoices/potracenia_rr.h"

#include <string>

#include "platform/runtime/utf8.h"
#include "platform/sulrun/text.h"
#include "sales/wspolne_sprzedazy.h"

namespace kv {

namespace {

std::string Bez(std::string_view t, std::string_view co, std::string_view naCo) {
  return sulrun::REPLACEPROC2(utf8::Clip(t), co, naCo);
}

// The text trimmed at its end, as the declaration grows.
std::string Przyciete(const std::string& t) {
  // Only blanks are cut, so a line break at the end of the text stays. Comparing bytes cannot
  // split a Polish letter, because no byte of a multi-byte UTF-8 character equals a blank.
  std::size_t e = t.size();
  while (e > 0 && (t[e - 1] == ' ')) --e;
  return t.substr(0, e);
}

// Left-aligned and trimmed.
std::string Obciete(std::string_view t) {
  t = utf8::Clip(t);
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  return std::string(t);
}

}  // namespace

std::string ZapytaniePotracenRR(double idDokumentu) {
  return "select NAZWA,WARTOSC_POTRACENIA,WARTOSC_ODNIESIENIA from POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V where "
         "id_dokumentu_handlowego=" +
         faktura::Id(idDokumentu) + " order by nazwa asc";
}

std::string NapisPotracenia(std::string_view fundusz) { return "Potrącono na " + Obciete(fundusz) + ":"; }

// A count of 0 takes the singular form as well.
std::string NapisPozostalejKwoty(int funduszy) {
  return std::string("Kwota należności pozostała po ") + (funduszy <= 1 ? "potrąceniu:" : "potrąceniach:");
}

// Opens the sentence that the later calls continue. It ends with a colon, so the fund paragraphs
// come next through Fundusz and Podstawa closes the text. Line breaks inside the two full names
// become blanks, which keeps each party on one running line.
OswiadczenieNabywcy::OswiadczenieNabywcy(const StronaOswiadczenia& firma, const StronaOswiadczenia& rolnik,
                                         std::string_view pesel, std::string_view nip) {
  // The PESEL is judged as a number, so one made of zeros does not count and the NIP is printed
  // instead.
  const bool zPeselem = faktura::Liczba(utf8::Clip(pesel)) > Decimal(0);
  tekst_ = "\r\nOŚWIADCZENIE NABYWCY\r\n    " + Bez(firma.nazwa, "\r", " ") + " " + std::string(utf8::Clip(firma.adres)) +
           " " + std::string(utf8::Clip(firma.miejscowosc)) +
           " tj. nabywca oświadcza, że zgodnie z ustawą o funduszach promocji produktów rolno-spożywczych z dnia 22 maja "
           "2009 (Dz.U.Nr 97 Poz.799 z 2009 r.) dokonał naliczenia i pobrania od sprzedawcy tj. " +
           Bez(rolnik.nazwa, "\r", " ") + " zam. " + std::string(utf8::Clip(rolnik.adres)) + " " +
           std::string(utf8::Clip(rolnik.miejscowosc)) +
           (zPeselem ? " numer PESEL " + std::string(utf8::Clip(pesel)) : " NIP " + std::string(utf8::Clip(nip))) + " :";
}

// Call it once per fund, after the constructor and before Podstawa. Each paragraph starts on a new
// line and ends with a comma, because the sentence goes on.
void OswiadczenieNabywcy::Fundusz(const Decimal& potracenie, std::string_view fundusz, const Decimal& odniesienie) {
  // The fund's words are removed before lowercasing, as they are matched with their capitals. The
  // outer trim then drops the blank left in front: "Fundusz Promocji Mleka" becomes "mleka".
  const std::string czego = Obciete(utf8::Lower(Bez(Obciete(fundusz), "Fundusz Promocji", "")));
  tekst_ = Przyciete(tekst_) + "\r\n" + "    -   kwoty " + faktura::Kwota(potracenie) + " zł tytułem wpłaty na " +
           Obciete(fundusz) + " należnej od kwoty " + faktura::Kwota(odniesienie) + " zł " + "\r\n" +
           "        stanowiącej wartość netto " + czego + ",";
}

// Call it last: it ends the sentence with a full stop. The title's "Faktura" becomes "faktury" to
// fit the grammar after "na podstawie"; a title without that word is taken as it is.
void OswiadczenieNabywcy::Podstawa(std::string_view tytul, std::int32_t wystawiono) {
  tekst_ = Przyciete(tekst_) + "\r\n" + " na podstawie " + Bez(tytul, "Faktura", "faktury") + " z dnia " +
           faktura::Data(wystawiono) + ".";
}

}  // namespace kv
