// The returnable packaging and the amount due of the RR invoices (opakowania_rr.h).
#include "invoices/opakowania_rr.h"

#include "sales/wspolne_sprzedazy.h"

namespace kv {

// Both forms return the same five columns in the same order: name, index, received, issued, price.
// A row can therefore be read by column number whichever form was sent.
std::string ZapytanieOpakowanRR(double idDokumentu, double idGrupy, bool nazwyKontrahenta, std::string_view kolumnaCeny) {
  // The CASE keeps the division from failing on a factor of 0: 12 received with factor 6 gives 2,
  // with factor 0 it gives 12.
  const std::string przelicznik = "case when p.PRZELICZNIK=0 then 1 else p.PRZELICZNIK end";
  const std::string ilosci = "p.OPAKOWANIA_PRZYJETO/" + przelicznik + ", p.OPAKOWANIA_WYDANO/" + przelicznik + ", p." +
                             std::string(kolumnaCeny) + " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, ARTYKUL a";
  const std::string warunek = " where p.ID_ARTYKULU=a.ID_ARTYKULU and p.RODZAJ_ARTYKULU='O' and p.ID_DOK_HANDLOWEGO=" +
                              faktura::Id(idDokumentu);
  if (!nazwyKontrahenta) return "select a.NAZWA, a.INDEKS_KATALOGOWY, " + ilosci + warunek;
  // The group's purchase entry only: a group with a sales entry as well lists the packaging once.
  return "select case when isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end, case when "
         "isnull(ci.indeks,'')='' then a.INDEKS_KATALOGOWY else ci.indeks end, " +
         ilosci + " LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY = " +
         faktura::Id(idGrupy) + " and ci.SPRZEDAZ_ZAKUP=1)" + warunek;
}

// More issued than received gives a negative value: (5 − 8) × 1.50 = −4.50. Only the product is
// rounded.
Decimal WartoscOpakowania(const Decimal& przyjeto, const Decimal& wydano, const Decimal& cena) {
  return ((przyjeto - wydano) * cena).rounded(2);
}

// With 100 due, 60 paid and 20 of it advances, wplata is 40, zaliczki 20 and pozostalo 40. With
// nothing paid only doZaplaty is set, so test zaplacono before using the other amounts.
Platnosc ObliczPlatnosc(const Decimal& doZaplaty, const Decimal& zaplacono, const Decimal& zaliczki) {
  Platnosc p;
  p.doZaplaty = doZaplaty.rounded(2);
  if (zaplacono > Decimal(0)) {
    p.zaplacono = true;
    p.wplata = zaplacono - zaliczki;
    p.zaliczki = zaliczki;
    p.pozostalo = p.doZaplaty - p.wplata - p.zaliczki;
  }
  return p;
}

}  // namespace kv
