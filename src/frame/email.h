#pragma once
// The mail merge to contractors: EMAIL(usage) opens the window "Wysyłanie poczty do wybranych
// kontrahentów" for the records the user marked in the host under `usage` (the rows of
// `zaznaczone`; 501: contact persons, any other code: contractors). The person writes one message
// (subject, text with placeholders such as <Kontakt.Imię>, attachments), chooses the recipients
// (the contractors' own addresses, all or the first of their contacts, their default contacts; for
// 501 the marked contacts), unticks whom he does not want, and sends: one message per ticked
// recipient, with the placeholders filled for him, through the mail layer (docs/siblings.md),
// which sends it at once. The end tells how many went and which addresses were refused and why.
// GLOBALRESPONSE is 1 after sending, 2 when the window was closed without.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

void EMAIL(std::int32_t uzycie);

// One recipient of the list: a message for a contact or for a contractor's own address.
struct OdbiorcaPoczty {
  std::string EMAIL;            // the address
  std::int32_t IKONA = 1;       // 1 ticked, 2 not
  std::string LINIA;            // the person shown: surname and first name (a blank for a contractor)
  std::string NAZWAFIRMY, IMIE, NAZWISKO, STANOWISKO, TYTUL, NAZWAFIRMYFULL;
  std::string KONTEKST;         // "KONTAKT" or "KONTRAHENT"
  std::int32_t ID_KONTEKSTU = 0;
};

// The recipients of a choice ("kontrahenci", "wszyscy z listy kontaktów", "pierwszy z listy
// kontaktów", "kontakty domyślne", "wszystkie kontakty") for the user's marks of `uzycie`, with the
// contractor's own address in place of a contact without one when `gdyBrakKontaktu`.
std::vector<OdbiorcaPoczty> OdbiorcyPoczty(std::string_view wybor, std::int32_t uzycie, bool gdyBrakKontaktu);

// The text for one recipient: every placeholder replaced by the recipient's value ('' when empty).
std::string TrescDlaOdbiorcy(std::string_view tresc, const OdbiorcaPoczty& odbiorca);

// The attachment list as the mail layer takes it: the lines of the list (one path each) joined by
// ";", empty lines left out; nothing is cut.
std::string ZalacznikiPoczty(std::string_view lista);

}  // namespace kv
