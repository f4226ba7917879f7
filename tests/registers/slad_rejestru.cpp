// Reading a VAT register's trace back band by band (slad_rejestru.h).
#include "registers/slad_rejestru.h"

#include <gtest/gtest.h>

#include "support/slad.h"

namespace kvtest {

std::vector<PasmoRejestru> PasmaRejestru(const std::string& slad) {
  std::vector<PasmoRejestru> out;
  std::string etykieta, tekst;
  for (const std::string& l : WierszeSladu(slad)) {
    // The prefix is 8 characters long, so the band's name is read from position 8. Texts that come
    // before the first band have nowhere to go and are skipped.
    if (l.rfind("  pasmo ", 0) == 0) {
      out.push_back({EtykietaSladu(l, 8), {}, {}});
    } else if (!out.empty() && TekstSladu(l, etykieta, tekst)) {
      if (etykieta.empty()) {
        out.back().bezEtykiety.push_back(tekst);
        continue;
      }
      // A label met again in the same band is appended: "A" then "B" becomes "A\nB". An empty
      // first text adds no line break.
      auto& v = out.back().teksty[etykieta];
      v = v.empty() ? tekst : v + "\n" + tekst;
    }
  }
  return out;
}

kv::Decimal KwotaRejestru(const std::string& t) {
  std::string s;
  // Blanks group the thousands and the comma marks the decimals, so "  -1 234,50" is parsed as
  // "-1234.50".
  for (char c : t)
    if (c != ' ') s += c == ',' ? '.' : c;
  return kv::Decimal::Parse(s).value_or(kv::Decimal(-999999));
}

std::vector<PasmoRejestru> PasmaONazwie(const std::vector<PasmoRejestru>& p, const std::string& nazwa) {
  std::vector<PasmoRejestru> out;
  for (const auto& b : p)
    if (b.nazwa == nazwa) out.push_back(b);
  return out;
}

std::vector<std::string> KodyStawek(const std::vector<PasmoRejestru>& p) {
  std::vector<std::string> kody;
  // Only the first caption band counts; reading a repeated one would list its codes twice and
  // shift the column numbers that callers derive from their positions.
  const auto naglowki = PasmaONazwie(p, "NAGLOWEKA");
  if (naglowki.empty()) return kody;
  for (const auto& t : naglowki[0].bezEtykiety)
    if (t.rfind("Stawka ", 0) == 0) kody.push_back(Przytnij(t.substr(7)));
  // "Stawka " takes 7 characters, so "Stawka 23%" yields "23%".
  return kody;
}

std::map<std::string, std::pair<kv::Decimal, kv::Decimal>> KomorkiStawek(const PasmoRejestru& l,
                                                                          const std::vector<std::string>& kody) {
  std::map<std::string, std::pair<kv::Decimal, kv::Decimal>> out;
  for (std::size_t k = 0; k < kody.size(); ++k) {
    // Codes count from 0 but cell labels from 1: kody[0] belongs to "[1]". The codes must
    // therefore keep the order of the columns.
    const std::string i = "[" + std::to_string(k + 1) + "]";
    const kv::Decimal n = KwotaRejestru(l["RAP:NETTOA" + i]), v = KwotaRejestru(l["RAP:VATA" + i]);
    // A column stays when either amount is nonzero. An unreadable cell gives -999999 and so stays
    // visible too.
    if (!n.isZero() || !v.isZero()) out[kody[k]] = {n, v};
  }
  return out;
}

void SumySieZgadzaja(const std::string& slad, bool vatZKomorek) {
  const auto pasma = PasmaRejestru(slad);
  const auto linie = PasmaONazwie(pasma, "POZYCJAA");
  const auto razem = PasmaONazwie(pasma, "PODSUMOWANIEA");
  // razem[0] is read below, so a missing totals band must stop here. The assertion leaves only
  // this helper; the calling test runs on.
  ASSERT_EQ(razem.size(), 1u);
  const auto kody = KodyStawek(pasma);
  kv::Decimal netto, vat, brutto;
  std::vector<kv::Decimal> netA(kody.size()), vatA(kody.size());
  for (const auto& l : linie) {
    kv::Decimal komorki;
    for (std::size_t k = 0; k < kody.size(); ++k) {
      const std::string i = "[" + std::to_string(k + 1) + "]";
      const kv::Decimal v = KwotaRejestru(l["RAP:VATA" + i]);
      komorki += v;
      vatA[k] += v;
      netA[k] += KwotaRejestru(l["RAP:NETTOA" + i]);
    }
    // Checked line by line, since errors in two lines could cancel out in the column sums. The
    // message names the line's document.
    if (vatZKomorek) EXPECT_EQ(KwotaRejestru(l["RAP:WARTOSCVAT"]), komorki) << l["RAP:NUMERDOWODU"];
    netto += KwotaRejestru(l["RAP:WARTOSCNETTO"]);
    vat += KwotaRejestru(l["RAP:WARTOSCVAT"]);
    brutto += KwotaRejestru(l["RAP:WARTOSCBRUTTO"]);
  }
  // Both sides come from the printout: lines with VAT 23,00 and 4,60 need S_VAT to read 27,60.
  EXPECT_EQ(KwotaRejestru(razem[0]["S_NETTO"]), netto);
  EXPECT_EQ(KwotaRejestru(razem[0]["S_VAT"]), vat);
  EXPECT_EQ(KwotaRejestru(razem[0]["S_BRUTTO"]), brutto);
  // Without rate codes this loop checks nothing, and just the three totals above are compared.
  for (std::size_t k = 0; k < kody.size(); ++k) {
    const std::string i = "[" + std::to_string(k + 1) + "]";
    EXPECT_EQ(KwotaRejestru(razem[0]["S_NETTOA" + i]), netA[k]) << kody[k];
    EXPECT_EQ(KwotaRejestru(razem[0]["S_VATA" + i]), vatA[k]) << kody[k];
  }
}

}  // namespace kvtest
