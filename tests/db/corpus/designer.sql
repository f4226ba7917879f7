-- Statements the library sends, as it sends them (with sample values in place of ids, days and texts).
-- One statement a line; lines starting with "--" are comments; \r\n inside a line stands for a line break.

select max(kolejnosc)+1 from inter_raportmenu where id_menu='abc'
delete from parametry_raportu where id_raportu=5
delete from definicja_pola_kreatora where id_raportu=5
select id_grupy from kontrahent with (nolock) where id_kontrahenta=5
select top 1 id from zaznaczone  with (nolock)  where uzycie=120 and id_sesji=5
select nazwa from cena where id_ceny=5
select top 1 id from zaznaczone where uzycie=120 and id_sesji=5
insert into zaznaczone (uzycie, id_sesji, id) values (120,5,5)
delete from DOSTEPDORAPORTOW where id_raportu=5
insert into DOSTEPDORAPORTOW (ID_RAPORTU, ID_GRUPY, RODZAJ_DOSTEPU) select 5, id_grupy, 1 from GRUPAUZYTKOWNIKOW where id_firmy=5
select p.NAZWA_POLA_MAP, p.NAZWA_POLA, p.MASKA_POLA, g.NAZWA, p.typ_danych  from KLASYFIKATOR_POLE p inner join KLASYFIKATOR_GRUPA g on (p.KOD_KLAS_GRUPY=g.KOD_KLAS_GRUPY) where p.CZY_AKTYWNE=1
select nazwa from kontrahent with (nolock) where id_kontrahenta=5
select nazwa from cena with (nolock)  where id_ceny=5

-- a statement the designer generates: lines broken with CR LF, stock subqueries joined to the article view
select art.NazwaArtykulu,\r\n       art.IndeksKatalogowy,\r\n       isnull(hz1.StanArtykulu,0),\r\n       sum(isnull(poz.Ilosc,0)),\r\n       case when sum(isnull(poz.Ilosc,0))=0 then 0 else sum(isnull(poz.WartoscNetto,0))/sum(isnull(poz.Ilosc,0)) end,\r\n       case when sum(isnull(poz.WartoscNetto,0))=0 then 0 else (sum(isnull(poz.WartoscNetto,0))-sum(isnull(poz.WartoscZakupuNetto,0)))/sum(isnull(poz.WartoscNetto,0))*100 end\r\n from WIDOK_ARTYKUL art inner join \r\n     WIDOK_MAGAZYN mag on (art.IdMagazynu = mag.IdMagazynu) inner join \r\n     WIDOK_KATEGORIAARTYKULU kat on (art.IdKategorii = kat.IdKategorii) left outer join \r\n     WIDOK_POZYCJA poz on (poz.IdArtykulu = art.IdArtykulu) left outer join \r\n(select isnull(sum(case RODZAJ when 'P' \r\n                                    then ILOSC2 \r\n                                  else -ILOSC2 \r\n                                  end),0) StanArtykulu, \r\n isnull(sum(case RODZAJ when 'P' \r\n                            then WARTOSC \r\n                          else -WARTOSC_ZAKUPU \r\n                         end),0) WartoscArtykulu, \r\n ID_ARTYKULU IdArtykulu \r\n from B1_POZYCJA \r\n where DATA < 80000\r\n group by ID_ARTYKULU) hz1 ON (art.IdArtykulu = hz1.IdArtykulu)\r\n where mag.IdFirmy = 1 and poz.Data between 80000 and 99999\r\n group by art.NazwaArtykulu, art.IndeksKatalogowy, hz1.StanArtykulu\r\n order by art.NazwaArtykulu
select art.NazwaArtykulu, dbo.VN_Func_PodajNazweDrzewiastaKatTree(art.IdKategoriiTree) from WIDOK_ARTYKUL art inner join \r\n     WIDOK_KATEGORIAWIELOPOZIOMOWA kattree on (art.IdKategoriiTree = kattree.IdKategoriiTree) where art.IdArtykulu in (select id from zaznaczone where uzycie=7 and id_sesji=3)
select id_grupy from kontrahent with (nolock) where id_kontrahenta=4
select count(*) from definicja_pola_kreatora where id_raportu=301
delete from parametry_raportu where id_raportu=301; delete from definicja_pola_kreatora where id_raportu=301
insert into DOSTEPDORAPORTOW (ID_RAPORTU, ID_GRUPY, RODZAJ_DOSTEPU) select 301, id_grupy, 1 from GRUPAUZYTKOWNIKOW where id_firmy=1
