-- Statements the library sends, as it sends them (with sample values in place of ids, days and texts).
-- One statement a line; lines starting with "--" are comments; \r\n inside a line stands for a line break.

select id_magazynu from artykul where id_artykulu=5
select nazwa from firma with (nolock) where id_firmy=5
select nazwa from cena with (nolock) where id_ceny=5
select count(1) from artykul a with (nolock) where a.id_magazynu=5
select dbo.VN_Func_PodajNazweDrzewiastaArt(5,0)
select * from dbo.VN_Func_RozchodyDostaw(5,5)
select nazwa from kategoria_artykulu with (nolock) where id_kategorii=5
select nazwa from kategoria_artykulu where id_kategorii=5
select nazwa from magazyn with (nolock) where id_magazynu=5
select m.nazwa,d.data,m.symbol,d.numer,d.rodzaj_dokumentu from magazyn m with (nolock),dokument_magazynowy d with (nolock) where d.id_magazynu=m.id_magazynu and d.id_dok_magazynowego=5
select count(*) from REM_ARTYKUL_V where id_dok_magazynowego=5
select m.nazwa,m.symbol from magazyn m where m.id_magazynu=5
select count(*) from analiza_plynnosci_poz_v a where 1=1
select a.data_dostawy,a.dostawca,a.SUMA_PRZYCHODOW,a.SKROT,a.CZAS_DO_PIERW_SPRZED,a.CZAS_SPRZED,       a.STAN_DOSTAW,a.WARTOSC_DOSTAW from ANALIZA_PLYNNOSCI_POZ_DOST_V a where  a.id_analizy=5 and a.id_artykulu=5
select m.nazwa,m.symbol from magazyn m,przecena p where p.id_magazynu=m.id_magazynu and p.id_przeceny=5
select count(*) from przecena_poz_v where id_przeceny=5
select nazwa from klasyfikacja_kontrahenta  with (nolock) where id_klasyfikacji=5

-- deliveries with what is left of each: a table function applied per row
select a.indeks_katalogowy, a.nazwa, k.nazwa, j.skrot, h.numerdm, h.data_pozycji, h.ilosc, ff.pozostalo, PS.Ilosc from ARTYKUL a with (nolock)  inner join KATEGORIA_ARTYKULU k  with (nolock) on (a.id_kategorii = k.id_kategorii)   inner join JEDNOSTKA j with (nolock) on (a.id_jednostki = j.id_jednostki)  inner join HISTORIA_PRZYCHODOW h with (nolock) on (a.id_artykulu = h.id_artykulu)  inner join WIDOK_POZYCJASTANU PS with (nolock) on (PS.IDPOZYCJI = h.id_poz_dok_mag)  outer apply dbo.VN_Func_PozostaloZDostawy(h.id_poz_dok_mag,h.id_ost_korekty) ff left outer join KONTRAHENT kon with (nolock) on (kon.id_kontrahenta = h.id_kontrahenta) where  h.data_pozycji between 80000 and 80100 and a.id_kategorii = 3 order by a.nazwa, h.data_pozycji
-- stock at a day: a grouped history joined as a derived table
select a.indeks_katalogowy, a.nazwa, j.skrot, isnull(spp.ilosc,0), isnull(spp.wartosc,0) from ARTYKUL a with (nolock) inner join JEDNOSTKA j with (nolock) on (a.id_jednostki = j.id_jednostki) left outer join  (select id_artykulu, sum(stan_na_dzien) ilosc,sum(wartosc_na_dzien) wartosc from HISTORIA_MAGAZYNU_NA_DZIEN with (nolock) where DATA < 80000 group by id_artykulu) spp ON (a.ID_ARTYKULU = spp.ID_ARTYKULU) where a.id_magazynu = 1 order by a.nazwa
-- receipts summary with corrections folded in
select art.INDEKS_KATALOGOWY, art.NAZWA, s.ILOSC, s.pozostalo, j.SKROT, k.nazwa, s.wartosc_bylo from (select  r.ID_ARTYKULU id_art,  sum(case when r.POZ_KOREKTY is null            then r.ILOSC          else r.ILOSC - pk.ILOSC     end) ilosc,  sum(case when r.POZ_KOREKTY is null            then r.ILOSC - r.WYDANO          else r.ILOSC-r.WYDANO-pk.ILOSC+pk.WYDANO     end) pozostalo,  sum((r.ILOSC) * r.CENA_ZAKUPU) wartosc_bylo, r.id_kontrahenta id_k from HISTORIA_PRZYCHODOW r left outer join HISTORIA_PRZYCHODOW pk on (pk.id_poz_dok_mag = r.poz_korekty) where r.data_pozycji between 80000 and 80100 group by r.ID_ARTYKULU, r.id_kontrahenta) s, ARTYKUL art, JEDNOSTKA j, KONTRAHENT k where art.id_artykulu = s.id_art and j.id_jednostki = art.id_jednostki and k.id_kontrahenta = s.id_k order by art.NAZWA
select art.INDEKS_KATALOGOWY, art.NAZWA, s.ILOSC, j.SKROT, k.nazwa, s.wartosc ,art.pkwiu  from  (select  r.ID_ARTYKULU id_art,  sum(case when r.POZ_KOREKTY is null            then r.ILOSC          else r.ILOSC - pk.ILOSC     end) ilosc, sum(r.wartosc_sprzedazy) wartosc, r.id_kontrahenta id_k from HISTORIA_ROZCHODOW r left outer join HISTORIA_ROZCHODOW pk on (pk.id_poz_dok_mag = r.poz_korekty) group by r.ID_ARTYKULU, r.id_kontrahenta) s inner join ARTYKUL art on (art.id_artykulu = s.id_art) inner join JEDNOSTKA j on (j.id_jednostki = art.id_jednostki) left outer join KONTRAHENT k on (k.id_kontrahenta = s.id_k) order by art.nazwa, k.nazwa
-- price-change protocol and liquidity analysis
select p.nazwa,p.stan,j.skrot,p.cena,p.s_cn,p.s_cb,p.n_cn,p.n_cb,p.sym_wal,a.indeks_katalogowy from przecena_poz_v p, artykul a, jednostka j where p.id_przeceny=8 and p.id_artykulu=a.id_artykulu and a.id_jednostki=j.id_jednostki order by p.nazwa
select a.nazwa,a.indeks_katalogowy,a.SUMA_PRZYCHODOW,a.SKROT,a.CZAS_DO_PIERW_SPRZED,a.CZAS_SPRZED,       a.STAN_DOSTAW,a.WARTOSC_DOSTAW,a.id_artykulu from ANALIZA_PLYNNOSCI_POZ_V a where a.id_magazynu = 1 and a.data_przyjecia between 80000 and 80100 order by a.nazwa
-- stock-taking sheet
select a.nazwa,a.nazwa2,a.jednostka,sum(a.stan_po) from REM_ARTYKUL_V a inner join artykul r on (a.id_artykulu=r.id_artykulu) where a.id_remanentu = 2 group by a.nazwa,a.nazwa2,a.jednostka order by a.nazwa
