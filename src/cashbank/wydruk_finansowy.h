#pragma once
// What the printouts of one financial document share (the cash voucher, the compensation note and
// the cash and bank printouts built on them): the document's payer read by its kind, the payer as
// the recipient's block of a letter, and the own company as the issuer's block.
//
//   CzytajPlatnika(kind, id, day, name)   the payer: a contractor ("k") with its address valid on
//                                         the day, an employee ("p"), an office ("u")
//   CzytajAdresPracownika(id, day, payer) an employee's address valid on the day into the lines
//   NazwaPlatnika(kind, id, full)         the payer's name alone, as a list of documents prints it
//   NazwyPlatnikow                        the same names of every payer of a cash or bank report,
//                                         read at once for a printout of its documents
//   BlokOdbiorcy(payer)                   name, postal line and street, joined by CR LF
//   BlokWystawcy(day)                     the company of the FIR buffer: name, street, postal line, NIP
//   WydrukDokumentu                       a report frame over the one financial document of its id
//
// The routines read into the calling thread's record buffers (KON, PRA, URZ, ADRFIR) and keep no
// state. The e-mail recipients by the payer's kind are the output step's (AdresaciPlatnika in
// frame/output_step.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "frame/report_frame.h"
#include "platform/kelda/view.h"

namespace kv::finanse {

// A payer of a financial document as the printouts print it.
struct PlatnikDokumentu {
  bool znaleziony = false;  // the payer's row was read
  std::string nazwa;        // the contractor's full name (its short name when empty), the employee's
                            // first name and surname, the office's name
  std::string linia1;       // postal code and town
  std::string linia2;       // street and number
  std::string nip;          // "NIP: ..." of a contractor that is a company with a NIP, else empty
};

// Which name of a contractor a printout prints.
enum class NazwaKontrahenta {
  NaDzien,   // the full name valid on the document's day (the address function's)
  Zapisana,  // the full name kept with the contractor
};

// The payer of kind `typ` ("k", "p", "u") and `id`. A contractor's address (and, with
// NazwaKontrahenta::NaDzien, its name) is the one valid on `dzien` (PobierzDaneKontrahenta). A payer
// whose row is missing, or of another kind, gives an unfound payer with empty texts. nullopt when a
// contractor's data valid on the day could not be loaded: PobierzDaneKontrahenta has said why.
// Line breaks of a name become blanks: a name is one line of its block.
std::optional<PlatnikDokumentu> CzytajPlatnika(std::string_view typ, double id, std::int32_t dzien,
                                               NazwaKontrahenta nazwa);

// The name alone of the payer of kind `typ` ("k", "p", "u") and `id`, as a list of documents
// prints it, without the address: a contractor's short name `NAZWA`, or with `pelna` its
// `NAZWA_PELNA` when that is not empty; an employee's first name and surname; an office's name.
// A payer of another kind, or whose row is missing, gives an empty name (never the name of the
// previous document read into the buffer).
std::string NazwaPlatnika(std::string_view typ, double id, bool pelna);

// The payers' names of the documents of one cash or bank report, read in one statement (the
// contractor, employee and office of each document's payer id) rather than one record a
// document: a printout of a report of thousands of documents would otherwise read a whole
// contractor row of some 60 columns for each line.
// Nazwa gives what NazwaPlatnika gives for the same payer; a payer that was not read with the
// report (a document added since, or the statements failed) is read by NazwaPlatnika then.
class NazwyPlatnikow {
 public:
  // Reads the payers of the financial documents of report `idRaportu` (RAPORT_KAS_BANK.ID_RAP),
  // through the result file VAX.
  void WczytajRaport(double idRaportu);
  std::string Nazwa(std::string_view typ, double id, bool pelna) const;

 private:
  struct Kontrahent {
    std::string nazwa, pelna;
  };
  std::unordered_map<double, Kontrahent> kontrahenci_;
  std::unordered_map<double, std::string> pracownicy_, urzedy_;
};

enum class AdresPracownika { Znaleziony, Brak, BladZapytania };
// The address of employee `id` valid on `dzien` (the one of the latest start on or before the day)
// into the payer's lines: postal code and town; street and house number, "/" and the flat number.
// Without one the lines stay as they were. BladZapytania: the statement failed and the runtime's
// error status says why (the report's SprawdzBlad shows it).
AdresPracownika CzytajAdresPracownika(double id, std::int32_t dzien, PlatnikDokumentu& platnik);

// The recipient's block of a letter: the name without trailing blanks, the postal line and the
// street, joined by CR LF (empty lines kept, so that the block always has three lines).
std::string BlokOdbiorcy(const PlatnikDokumentu& platnik);

// The issuer's block of a letter: the company of the FIR buffer (its full name, its short name
// when that is empty), the street line of its address valid on `dzien` (PODAJADRESFIRMY, which
// leaves that address in ADRFIR), the postal code with the post office (the town when there is
// none) cut to 40 characters, and "NIP:" with the company's NIP, joined by CR LF.
std::string BlokWystawcy(std::int32_t dzien);

// The report frame of a printout of one financial document: the view over DOKUMENT_FINANSOWY
// (prefix DOKF) filtered by the document's id, bound as IDFIN, read in one quick scan.
class WydrukDokumentu : public RamaRaportu {
 protected:
  WydrukDokumentu(const OpisRaportu& opis, std::uint8_t podglad, double id);

  void PowiazZmienne() override;
  bool UstawWidok() override;
  bool OtworzWidok() override;
  std::int32_t LiczbaRekordow() override;
  int CzytajWidok() override;
  void ZamknijWidok() override;

  double IDFIN = 0;

 private:
  kelda::View widok_{"DOKUMENT_FINANSOWY"};
};

}  // namespace kv::finanse
