-- Statements the library sends, as it sends them (with sample values in place of ids, days and texts).
-- One statement a line; lines starting with "--" are comments; \r\n inside a line stands for a line break.

select symbol from kasy_firmy where id_kasy=5
select isnull(opispozycji,''),kwota,kwota_wal from inter_fin_rozrach with (nolock) where id_dokumentu_finansowego=5
select imie_1+' '+nazwisko from pracownik where id_pracownika=5
call VN_PodajRozrachunkiDoPrzelewu(5,5)
call VN_DodajDokumentFinansowyPP(5,5,5,5,5,5,5,5,'abc','abc',5)
select v.rodzaj,v.pozostalo*v.kierunek_zaplaty,v.sym_waluty,v.pozostalo_w*v.kierunek_zaplaty,v.nr_dok,v.kierunek_zaplaty from rozrachunek_mag_v v with (nolock),rozrachunek_v r with (nolock) where v.id_rozrachunku=r.id_rozrachunku and v.id_rozrachunku=5
select id_typu,sygnatura from typ_dokumentu_finansowego with (nolock) where id_firmy=5 and sygnatura='BP'
select id_rachunku,lk,NUMER_RACHUNKU from RACHUNEK_FIRMY  with (nolock)  where id_rachunku=5
select top 1 ID_RAP from RAP_WAL_KAS_BANK where ID_RAP =5
select SALDO_OTWARCIA from RAP_WAL_KAS_BANK where ID_RAP =5 AND SYM_WAL = 'abc'
select SYM_WAL, SALDO_OTWARCIA from RAP_WAL_KAS_BANK where ID_RAP =5 AND SYM_WAL <> 'abc'
select distinct SYM_WAL from RAP_WAL_KAS_BANK where ID_RAP =5
select count(*) from zaznaczone where uzycie=3 and id_sesji=5
select count(1) from dokument_finansowy_v A, typ_dokumentu_finansowego C where A.id_typu=C.id_typu and 1=1
select round(sum(abs(kwota))/2,2) from inter_fin_rozrach where id_dokumentu_finansowego=5
select round(sum(abs(kwota_wal))/2,2) from inter_fin_rozrach where id_dokumentu_finansowego=5
select h.numer,h.data_wystawienia,h.wartosc_brutto_wal,i.k_pozostalo,h.termin_platnosci, 1,sum(i.kwota_wal) as kw from inter_fin_rozrach i,rozrachunek_v h where i.id_dokumentu_finansowego=5 and i.ID_rozrachunku=h.ID_rozrachunku and h.wartosc_brutto_wal>0 group by h.numer,h.data_wystawienia,h.wartosc_brutto_wal,i.k_pozostalo, h.termin_platnosci order by h.data_wystawienia

-- the financial-operations register
select A.tytulem,A.data,A.kwota,A.kwota,C.kierunek,A.typ_platnika,A.id_platnika,A.numer,A.id_dokumentu_finansowego from dokument_finansowy_v A, typ_dokumentu_finansowego C where A.id_typu=C.id_typu and A.data between 80000 and 80030 and C.sygnatura in ('KP','KW','BP','BW') order by A.data, A.numer
select r.numer_rachunku, b.nazwa, r.lk, r.sym_waluty from rachunek_kontrahenta r  with (nolock) INNER JOIN banki b  with (nolock) on (b.id_banku = r.id_banku) where r.id_rachunku in (select id_rachunku from kontrahent where id_kontrahenta=4)
select KTORY_MAIL_DO_RAPORTOW,adres_email from kontrahent with (nolock) where  id_kontrahenta=4
select isnull(sum(case when c.kierunek=1 then a.kwota else -a.kwota end),0) from dokument_finansowy a inner join typ_dokumentu_finansowego c on (a.id_typu=c.id_typu) where a.id_kasy=1 and a.data < 80000
