// The mail merge to contractors: the recipients of its five choices with the fallback to the
// contractor's own address, the placeholders, the attachments, and the sending at a real SMTP
// server on loopback that refuses one address.
#include <gtest/gtest.h>

#include <cstdlib>

#include "frame/email.h"
#include "kontrahenci_fixture.h"
#include "platform/kelda/globals.h"
#include "platform/sulrun/marks.h"
#include "support/local_smtp.h"

namespace kvkon {
namespace {


// Adds to the contractor fixture the ticking of recipients and the mail settings, which the code
// under test takes from the environment.
class KorespondencjaSeryjna : public Kontrahenci {
 protected:
  // The old ticks of this usage go first, so the ids given are the whole selection and not an
  // addition to an earlier one. In these tests usage 120 goes with contractor ids and 501 with
  // contact ids.
  void Zaznacz(std::int32_t uzycie, std::initializer_list<double> ids) {
    kv::sulrun::ODZNACZALLSQL(uzycie);
    for (double id : ids) kv::sulrun::ZAZNACZSQL(uzycie, id);
  }
  // The port comes from the running server, so the server has to be started before this call, and
  // this call has to come before EMAIL. The last argument of setenv overwrites a value left in the
  // environment of the machine.
  static void Serwer(const kvtest::LocalSmtpServer& server) {
    ::setenv("KOLVANTERA_POCZTA_SERWER", "127.0.0.1", 1);
    ::setenv("KOLVANTERA_POCZTA_PORT", std::to_string(server.port()).c_str(), 1);
    ::setenv("KOLVANTERA_POCZTA_TLS", "brak", 1);
    ::setenv("KOLVANTERA_POCZTA_NADAWCA", "biuro@firma.pl", 1);
  }
  void TearDown() override {
    // Environment variables belong to the whole process, so they would leak into later tests.
    // Removing one that was never set is harmless, which lets tests without a server share this
    // step.
    for (const char* v : {"KOLVANTERA_POCZTA_SERWER", "KOLVANTERA_POCZTA_PORT", "KOLVANTERA_POCZTA_TLS",
                          "KOLVANTERA_POCZTA_NADAWCA"})
      ::unsetenv(v);
    Kontrahenci::TearDown();
  }
};

TEST_F(KorespondencjaSeryjna, TheRecipientsOfEachChoice) {
  // The member marked only points at an array that lives as long as cases does. The loop therefore
  // goes by reference, and a Case kept beyond this test would dangle.
  struct Case {
    const char* choice;
    std::int32_t usage;
    std::initializer_list<double> marked;
    bool fallback;
    std::vector<std::string> addresses;  // in the list's order
  };
  // Contractor 1200014 yields no address even with the fallback, so three ticks give two
  // recipients in the first case. For 1200001 the fallback puts the contractor's own address
  // between those of two contacts, and without it that row disappears. The choice of the first
  // contact gives 1200012 the contractor's address, or nobody when the fallback is off. With usage
  // 501 the fallback is on and still adds nothing: 12000013 has no address and is left out.
  const Case cases[] = {
      {"kontrahenci", 120, {1200001, 1200014, 1200011}, true,
       {"biuro@bezkontaktow.example.pl", "biuro@poddebem.example.pl"}},
      {"wszyscy z listy kontaktów", 120, {1200001}, true,
       {"b.adamska@poddebem.example.pl", "biuro@poddebem.example.pl", "a.zielinski@poddebem.example.pl"}},
      {"wszyscy z listy kontaktów", 120, {1200001}, false,
       {"b.adamska@poddebem.example.pl", "a.zielinski@poddebem.example.pl"}},
      {"wszyscy z listy kontaktów", 120, {1200011, 1200014}, true, {"biuro@bezkontaktow.example.pl"}},
      {"pierwszy z listy kontaktów", 120, {1200001}, true, {"b.adamska@poddebem.example.pl"}},
      {"pierwszy z listy kontaktów", 120, {1200012}, true, {"sklep@kontaktbezadresu.example.pl"}},
      {"pierwszy z listy kontaktów", 120, {1200012}, false, {}},
      {"kontakty domyślne", 120, {1200001}, true, {"b.adamska@poddebem.example.pl", "biuro@poddebem.example.pl"}},
      {"wszystkie kontakty", 501, {12000011, 12000013}, true, {"a.zielinski@poddebem.example.pl"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.choice) + (c.fallback ? " (na adres kontrahenta)" : ""));
    Zaznacz(c.usage, c.marked);
    std::vector<std::string> got;
    // Addresses are compared as a sequence, so a change in the list's sorting fails here as well
    // as a missing or extra recipient.
    for (const auto& o : kv::OdbiorcyPoczty(c.choice, c.usage, c.fallback)) got.push_back(o.EMAIL);
    EXPECT_EQ(got, c.addresses);
  }
  // The same selection again, now for the other columns. KONTEKST tells which table ID_KONTEKSTU
  // belongs to: 12000012 is a contact, 1200001 the contractor itself. The fallback row has no
  // person, so its LINIA is a single space and not an empty text.
  Zaznacz(120, {1200001});
  const auto rows = kv::OdbiorcyPoczty("wszyscy z listy kontaktów", 120, true);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].KONTEKST, "KONTAKT");
  EXPECT_EQ(rows[0].ID_KONTEKSTU, 12000012);
  EXPECT_EQ(rows[0].LINIA, "Adamska Barbara");
  EXPECT_EQ(rows[0].STANOWISKO, "Księgowa");
  EXPECT_EQ(rows[1].KONTEKST, "KONTRAHENT");
  EXPECT_EQ(rows[1].ID_KONTEKSTU, 1200001);
  EXPECT_EQ(rows[1].LINIA, " ");
  EXPECT_EQ(rows[1].NAZWAFIRMYFULL, "Hurtownia Artykułów Elektrycznych „Pod Dębem” Sp. z o.o.");
}

TEST_F(KorespondencjaSeryjna, PlaceholdersAndAttachments) {
  kv::OdbiorcaPoczty kontakt;
  kontakt.IMIE = "Barbara";
  kontakt.NAZWISKO = "Adamska";
  kontakt.TYTUL = "Pani";
  kontakt.STANOWISKO = "Księgowa";
  // The trailing blanks imitate a padded column; they must be gone once the address stands inside
  // the brackets of the text.
  kontakt.EMAIL = "b.adamska@poddebem.example.pl   ";
  kontakt.NAZWAFIRMY = "Hurtownia Pod Dębem";
  kontakt.NAZWAFIRMYFULL = "Hurtownia „Pod Dębem” Sp. z o.o.";
  const std::string tekst =
      "<Kontakt.Tytuł> <Kontakt.Imię> <Kontakt.Nazwisko> (<Kontakt.Stanowisko>, <Kontakt.e-mail>), "
      "<Kontrahent.Nazwa> / <Kontrahent.Nazwa pełna>";
  EXPECT_EQ(kv::TrescDlaOdbiorcy(tekst, kontakt),
            "Pani Barbara Adamska (Księgowa, b.adamska@poddebem.example.pl), Hurtownia Pod Dębem / Hurtownia „Pod Dębem” "
            "Sp. z o.o.");
  // A recipient without a person leaves the name placeholders empty but does not leave them in the
  // text. The space between them stays, hence the two spaces before the exclamation mark.
  kv::OdbiorcaPoczty kontrahent;
  kontrahent.EMAIL = "biuro@x.pl";
  EXPECT_EQ(kv::TrescDlaOdbiorcy("Szanowni <Kontakt.Imię> <Kontakt.Nazwisko>!", kontrahent), "Szanowni  !");
  // The path is 310 characters long (6 + 300 + 4) and must come through uncut. The window's list
  // of one path per line turns into a list split by semicolons: the empty line is dropped, blanks
  // around a path are trimmed, the blank inside "b c.pdf" is kept, and no semicolon ends the list.
  const std::string dlugi = "/dane/" + std::string(300, 'a') + ".pdf";
  EXPECT_EQ(kv::ZalacznikiPoczty("/tmp/a.txt\r\n\r\n  /tmp/b c.pdf \r\n" + dlugi + "\r\n"), "/tmp/a.txt;/tmp/b c.pdf;" + dlugi);
}

TEST_F(KorespondencjaSeryjna, OneMessageGoesToEachTickedRecipientAndTheRefusedAreReported) {
  kvtest::LocalSmtpServer server;
  ASSERT_TRUE(server.running()) << server.startError();
  Serwer(server);
  // Of these three the server refuses the address of 1200013, which gives the "2 z 3" of the final
  // message.
  Zaznacz(120, {1200001, 1200013, 1200011});
  kvtest::WriteFile(Folder().file("cennik.txt"), "Cennik 2024");
  kvtest::WriteFile(Folder().file("oferta.pdf"), "%PDF-1.4 oferta");
  const std::string folder = Folder().path().string();
  Script script;
  // The answer has the form of a multiple selection: the folder first, then the names. "brak.pdf"
  // is never written to the folder, so it can be chosen but not found.
  script.AnswerFileDialog("Wybierz plik załącznika", folder + "|cennik.txt|oferta.pdf|brak.pdf");
  script.AnswerPopup("Kontrahent.Nazwa pełna");
  // Declared outside the script because its steps run later, inside EMAIL, and fill these by
  // reference; the window's controls can only be read while it is open.
  std::string tekst, attachments, counter;
  // The steps are queued here and played when EMAIL opens the window. The first send must be
  // refused and leave the window open, otherwise the remaining steps would have nothing to act on.
  script.OnWindow("email")
      .Press("?WYSLIJ")  // no subject yet
      .Type("?MSGSUBJECT", "Nowy cennik")
      .Type("?MSGNOTETEXT", "Dzień dobry, .")
      .Inspect([](Window& w) { w["?MSGNOTETEXT"].SetCaret(13); })
      .Press("?WSTAW")
      .Press("?ZALACZNIKI")
      .Inspect([&](Window& w) {
        tekst = w["?MSGNOTETEXT"].Text();
        attachments = w["?ATTACHLIST"].Text();
        counter = w["?ILOSC"].Text();
      })
      .Press("?WYSLIJ");
  kv::EMAIL(120);
  EXPECT_TRUE(script.Failures().empty()) << Bledy(script);
  // The response is 1 although one address was refused: a partly successful sending still counts
  // as completed.
  EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
  EXPECT_EQ(counter, "Zaznaczonych odbiorców: 3 z 3");
  // Caret position 13 lies between the space and the full stop. It counts characters: "ń" takes
  // two bytes in UTF-8, so 13 bytes would fall before the space.
  EXPECT_EQ(tekst, "Dzień dobry, <Kontrahent.Nazwa pełna>.");
  // The missing file stays in the window's list; it is left out only at the sending, after the
  // message checked below.
  EXPECT_EQ(attachments, folder + "/cennik.txt\r\n" + folder + "/oferta.pdf\r\n" + folder + "/brak.pdf\r\n");
  const auto shown = Komunikaty(script);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], "Musisz wypełnić pole temat!");
  EXPECT_EQ(shown[1], "Nie znaleziono pliku załącznika:|" + folder + "/brak.pdf||Wiadomości zostaną wysłane bez niego.");
  EXPECT_EQ(shown[2].rfind("Wysłano 2 z 3 wiadomości.|Nie wysłano:|odrzuc.zamowienia@example.pl: ", 0), 0u) << shown[2];
  EXPECT_NE(shown[2].find("odrzuc.zamowienia@example.pl"), std::string::npos);
  EXPECT_NE(shown[2].find("550"), std::string::npos);  // the server's own answer

  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 2u);
  // The messages follow the order of the recipient list and not that of the ticking, where 1200001
  // came first.
  EXPECT_EQ(messages[0]["to"].toString().toStdString(), "biuro@bezkontaktow.example.pl");
  EXPECT_EQ(messages[0]["subject"].toString().toStdString(), "Nowy cennik");
  EXPECT_EQ(messages[0]["object"].toString().toStdString(), "KONTRAHENT 1200011");
  // The two full stops are right: one ends "o.o." in the company's name, the other is the text's
  // own after the placeholder.
  EXPECT_EQ(messages[0]["text"].toString().toStdString(), "Dzień dobry, Bez Kontaktów Sp. z o.o..");
  EXPECT_EQ(messages[1]["to"].toString().toStdString(), "biuro@poddebem.example.pl");
  EXPECT_EQ(messages[1]["text"].toString().toStdString(),
            "Dzień dobry, Hurtownia Artykułów Elektrycznych „Pod Dębem” Sp. z o.o..");
  const auto files = messages[1]["attachments"].toArray();
  // Two files out of the three listed: the missing one is skipped without holding back the message
  // or the other attachments.
  ASSERT_EQ(files.size(), 2);
  EXPECT_EQ(files[0].toObject()["name"].toString().toStdString(), "cennik.txt");
  EXPECT_EQ(files[1].toObject()["name"].toString().toStdString(), "oferta.pdf");
}

TEST_F(KorespondencjaSeryjna, NothingIsSentWithoutATickedRecipientAndContactsHaveTheirOwnWindow) {
  // No server is set up here, since the refusal has to come before anything is sent.
  Zaznacz(120, {1200001});
  Script script;
  std::string counter;
  script.OnWindow("email")
      .Type("?MSGSUBJECT", "Temat")
      .Inspect([](Window& w) { w.Select("?LISTA"); })
      .Key("Space")
      .Inspect([&](Window& w) { counter = w["?ILOSC"].Text(); })
      .Press("?WYSLIJ")
      .Press("?ANULUJ");
  kv::EMAIL(120);
  // The refused send leaves the window open, so it is the cancel button that ends it and gives 2.
  EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
  EXPECT_EQ(counter, "Zaznaczonych odbiorców: 0 z 1");
  const auto shown = Komunikaty(script);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Musisz zaznaczyć przynajmniej jedną osobę kontaktową!");

  Zaznacz(501, {12000013});  // a contact without an address
  Script contacts;
  std::string title, choices;
  // Starts as true so that the check for false also proves that the step in the window ran.
  bool fallbackShown = true;
  contacts.OnWindow("email")
      .Inspect([&](Window& w) {
        title = w.Title();
        fallbackShown = w["?GDY_BRAK_KONTAKTU"].Visible();
        for (const auto& e : w["?JACY_ODBIORCY"].Entries()) choices += e + ";";
      })
      .Press("?ANULUJ");
  kv::EMAIL(501);
  // The window opens even though no recipient has an address: the title, the hidden fallback
  // option and the single choice are all read from it, and the empty list is only reported by a
  // message.
  EXPECT_EQ(title, "Wysyłanie poczty do wybranych osób kontaktowych");
  EXPECT_FALSE(fallbackShown);
  EXPECT_EQ(choices, "wszystkie kontakty;");
  ASSERT_FALSE(Komunikaty(contacts).empty());
  EXPECT_EQ(Komunikaty(contacts)[0],
            "Lista odbiorców z wprowadzonym adresem e-mail dla zaznaczonych kontrahentów jest pusta!");
}

}  // namespace
}  // namespace kvkon
