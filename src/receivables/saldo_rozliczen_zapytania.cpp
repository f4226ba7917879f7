// The balance family's statements: one payer's sums over the movements of rozrachunek_rap_v under a
// condition (the inner select), the summary statement that puts the opening balance and the
// period's movements of every payer into one row (per currency when asked), the payer counts of
// the progress window; and the name slicer of the rows.
#include "frame/printout_helpers.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/utf8.h"
#include "receivables/saldo_rozliczen.h"

namespace kv::salda {

namespace {

// A movement's amount: in the base currency, or with `walutowe` in the settlement's own currency
// unless that is the base currency (no symbol, an empty one or the base symbol).
std::string Kwota(const OpcjeZapytaniaSalda& o) {
  if (!o.walutowe) return "wartosc_brutto";
  return "(case when isnull(A.sym_wal,'')='' or A.sym_wal='" + PodwojApostrofy(o.walutaBazowa) +
         "' then A.wartosc_brutto else A.wartosc_brutto_wal end)";
}

// The settlement's currency with the base currency as one symbol: a missing, an empty and the base
// symbol form one group.
std::string Symbol(const OpcjeZapytaniaSalda& o) {
  const std::string b = PodwojApostrofy(o.walutaBazowa);
  return "case when isnull(A.sym_wal,'')='' or A.sym_wal='" + b + "' then '" + b + "' else A.sym_wal end";
}

}  // namespace

std::string WarunekStrony(std::uint8_t odbiorcaDostawca) {
  return odbiorcaDostawca == 2 ? " and A.TYP_DOKUM_HANDL = 'zakup'" : " and A.TYP_DOKUM_HANDL = 'sprzedaz'";
}

std::string WalutaBazowa() {
  const std::string b = kelda::GLO.WAL_BAZOWA.clip();
  return utf8::Clip(b).find_first_not_of(' ') == std::string_view::npos ? std::string("PLN") : b;
}

KolumnyPlatnika KolumnyPlatnikaSalda(const OpcjeZapytaniaSalda& o) {
  KolumnyPlatnika k;
  switch (o.platnik) {
    case Platnik::Kontrahent:
      k.tabela = "kontrahent k";
      k.zlaczenie = "A.typ_platnika= 'k' and A.id_platnika=k.id_kontrahenta";
      k.nazwa = "case when isnull(k.nazwa_pelna,'')<>'' then k.nazwa_pelna else isnull(k.nazwa,'') end";
      if (o.identyfikatorWNazwie)
        k.nazwa += " +', '+case when k.platnik_vat=1 then 'N:'+isnull(k.NIP,'') else 'P:'+isnull(k.PESEL,'') end";
      k.adres = "isnull(k.KOD_POCZTOWY,'')+' '+isnull(k.MIEJSCOWOSC,'')+' '+isnull(k.ULICA_LOKAL,'')";
      k.id = "k.id_kontrahenta";
      k.grupowanie = "k.nazwa_pelna,k.nazwa,k.kod_pocztowy,k.miejscowosc,k.ulica_lokal,k.id_kontrahenta";
      if (o.identyfikatorWNazwie) k.grupowanie += ",k.PLATNIK_VAT,k.NIP,k.pesel";
      break;
    case Platnik::Pracownik:
      k.tabela = "pracownik p";
      k.zlaczenie = "A.typ_platnika= 'p' and A.id_platnika=p.id_pracownika";
      k.nazwa = "isnull(p.nazwisko,'')+' '+isnull(p.imie_1,'')";
      k.adres = "isnull(p.pesel,'')";
      k.id = "p.id_pracownika";
      k.grupowanie = "p.nazwisko,p.imie_1,p.pesel,p.id_pracownika";
      break;
    case Platnik::Urzad:
      k.tabela = "urzedy u";
      k.zlaczenie = "A.typ_platnika= 'u' and A.id_platnika=u.id_urzedu";
      k.nazwa = "isnull(u.nazwa,'')";
      k.adres = "isnull(u.KOD_POCZTOWY,'')+' '+isnull(u.MIEJSCOWOSC,'')+' '+isnull(u.ULICA_LOKAL,'')";
      k.id = "u.id_urzedu";
      k.grupowanie = "u.nazwa,u.kod_pocztowy,u.miejscowosc,u.ulica_lokal,u.id_urzedu";
      break;
  }
  return k;
}

std::string SelectWewnetrzny(const OpcjeZapytaniaSalda& o, std::string_view warunek) {
  const KolumnyPlatnika k = KolumnyPlatnikaSalda(o);
  const std::string kwota = Kwota(o);
  std::string s = " select " + k.nazwa + " nazwa_k, " + k.adres + " adres_k, " + k.id + " id_k," +
                  " sum(case when typ_dok = 'h' and TYP_DOKUM_HANDL = 'zakup' then -" + kwota +
                  " else 0 end) DOKUM_ZAKUP," +
                  " sum(case when typ_dok = 'h' and TYP_DOKUM_HANDL = 'sprzedaz' then " + kwota +
                  " else 0 end) DOKUM_SPRZE," +
                  " sum(case when typ_dok = 'f' and TYP_DOKUM_HANDL = 'zakup' then ZNAK_SUM*(-" + kwota +
                  ") else 0 end) ZAPLACONO_ZAKUP," +
                  " sum(case when typ_dok = 'f' and TYP_DOKUM_HANDL = 'sprzedaz' then ZNAK_SUM*abs(" + kwota +
                  ") else 0 end) ZAPLACONO_SPRZE";
  if (o.walutowe) s += ", " + Symbol(o) + " sym_wal";
  s += " from rozrachunek_rap_v A, " + k.tabela + " where " + k.zlaczenie + o.warunekStrony + " AND " +
       std::string(warunek) + " group by ";
  if (o.walutowe) s += Symbol(o) + ", ";
  s += "A.id_platnika," + k.grupowanie;
  return s;
}

std::string ZapytanieSalda(const OpcjeZapytaniaSalda& o, const WarunkiSalda& w) {
  const std::string symbol = o.walutowe ? ", x.sym_wal" : "";
  std::string s =
      " select y.nazwa_k, y.adres_k, y.id_k, sum(saldo_zakup_dn) saldo_zakup_dn_suma,"
      " sum(saldo_sprze_dn) saldo_sprze_dn_suma, sum(dok_zak) d_zakup, sum(dok_sprz) d_sprzedaz,"
      " sum(zpl_zak) r_zakup, sum(zpl_sprz) r_sprzedaz";
  if (o.walutowe)
    s += ", case when y.sym_wal is null OR y.sym_wal = '' then '" + PodwojApostrofy(o.walutaBazowa) +
         "' else y.sym_wal end SYMBOL_WAL";
  s += " from ( select x.id_k, x.nazwa_k, x.adres_k, 0 dok_zak, 0 dok_sprz, 0 zpl_zak, 0 zpl_sprz,"
       " x.DOKUM_ZAKUP -x.ZAPLACONO_ZAKUP saldo_zakup_dn, x.DOKUM_SPRZE -x.ZAPLACONO_SPRZE saldo_sprze_dn" +
       symbol + " from ( " + SelectWewnetrzny(o, w.bilansOtwarcia) + " ) x" +
       " union all ( select x.id_k, x.nazwa_k, x.adres_k, x.DOKUM_ZAKUP dok_zak, x.DOKUM_SPRZE dok_sprz,"
       " x.ZAPLACONO_ZAKUP zpl_zak, x.ZAPLACONO_SPRZE zpl_sprz, 0 saldo_zakup_dn, 0 saldo_sprze_dn" +
       symbol + " from (" + SelectWewnetrzny(o, w.obroty) + " ) x ) ) y group by ";
  if (o.walutowe) s += "y.sym_wal, ";
  s += "y.id_k, y.nazwa_k, y.adres_k order by ";
  if (o.walutowe) s += "SYMBOL_WAL, ";
  s += "y.nazwa_k, y.id_k";
  return s;
}

std::string ZapytanieLiczbyPlatnikow(Platnik platnik, std::string_view F) {
  OpcjeZapytaniaSalda o;
  o.platnik = platnik;
  const KolumnyPlatnika k = KolumnyPlatnikaSalda(o);
  // Each payer of the table with a settlement that matches: found by the payer's own settlements
  // (the index by payer), not by reading every settlement.
  return "select count(*) from " + k.tabela + " where exists (select 1 from rozrachunek_v A where " + k.zlaczenie +
         " and " + std::string(F) + ")";
}

std::int32_t ZawinTekst(std::string_view tekst, std::int32_t szerokosc, std::int32_t start, std::string& wycinek) {
  wycinek.clear();
  if (szerokosc < 1 || start < 0) return 0;
  const std::size_t w = static_cast<std::size_t>(szerokosc), s = static_cast<std::size_t>(start);
  std::string_view kawalek = utf8::Sub(tekst, s, w + 1);
  std::int32_t dalej = start + szerokosc;
  if (utf8::Length(kawalek) == w + 1) {
    // From the slice's last character back to its second: the slice ends before the first blank.
    bool odstep = false;
    for (std::size_t j = w + 1; j >= 2; --j) {
      if (utf8::Sub(kawalek, j - 1, 1) == " ") {
        kawalek = utf8::Left(kawalek, j - 1);
        dalej = start + static_cast<std::int32_t>(j) - 1;
        odstep = true;
        break;
      }
    }
    if (!odstep) kawalek = utf8::Left(kawalek, w);
  }
  wycinek = std::string(kawalek);
  const std::string_view reszta = utf8::Sub(tekst, static_cast<std::size_t>(dalej), w + 1);
  return reszta.find_first_not_of(' ') == std::string_view::npos ? 0 : dalej;
}

std::string OczyscNazwe(std::string_view nazwa) {
  std::string out;
  out.reserve(nazwa.size());
  for (char c : nazwa) {
    if (c == '\n') continue;
    out += c == '\r' ? ' ' : c;
  }
  return std::string(utf8::Clip(out));
}

}  // namespace kv::salda
