#pragma once
// The field editor of the designer, "Edycja pola" (EdycjaPola): one field of a statement, its
// caption, width, mask, sorting, alignment, font, its condition with two alternatives and its sum.
//
//   Q1.Get(n);
//   EdycjaPola();                       // GLOBALRESPONSE 1: confirmed, the buffer holds the field
//   if (GLOBALRESPONSE == 1) Q1.Put();  // the caller stores it; 2: the buffer is as it was
//
// Opening: the key of an active grouping (mag.Nazwa by warehouse, kat.Nazwa by category,
// art.Nazwa1 by article name) is not sorted and its sorting cannot be chosen; "Sumuj pole" reads
// "Oblicz marżę, narzut średni" for the margin and the mark-up and "Oblicz cenę średnią" for the
// net and gross price (a sum recomputed from other sums: TOTAL 10), and can be ticked for numbers
// only; a field that takes no conditions has neither conditions nor sorting.
//
// A condition left after a change takes its canonical form (PostacKanonicznaWarunku). "Zatwierdź"
// refuses a text mask wider than 255 characters, a condition longer than 99 characters and one
// that is no condition a statement may take or names purchase prices without the right to them;
// the window then stays open on the control at fault.
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

// A field's condition as the statement appends it to the field's expression: the operator at its
// start ("<>", "<=", ">=", "!=", "=", "<", ">", and the words "is not null", "is null", "not
// between", "not like", "not in", "between", "like", "in" in any letter case, each a whole word),
// then one blank and the rest without the blanks around it. The word operators are written in
// small letters with a blank before and after ("LIKE 'A%'" gives " like  'A%'"); a text without an
// operator is compared for equality ("5" gives "= 5"). An empty text stays empty. Nothing is cut:
// the editor refuses what a condition cannot hold.
std::string PostacKanonicznaWarunku(std::string_view warunek);

// Whether a field's mask (a picture without its "@") is a text picture wider than 255 characters:
// clipped and in capitals it starts with "S" and the number after the "S" is above 255 ("s300").
bool MaskaZaSzeroka(std::string_view maska);

// The longest condition a field holds (FILTR, OR1, OR2).
inline constexpr std::size_t kNajdluzszyWarunek = 99;

// Edits the entry in the calling thread's Q1 buffer (see above).
void EdycjaPola();

// The editor on entry `wpis` of the calling thread's Q1 (0: the buffer as it is), as the designer's
// main window calls it: a confirmed entry is stored back into the queue. Gives the entry's
// condition as stored. An entry the definition does not have is refused with a message.
std::string EdycjaPolaWpisu(std::int32_t wpis);

}  // namespace kv
