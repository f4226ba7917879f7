#pragma once
// AnalizaProdukcji_Rap: the analysis of the open assembly production orders (report 27,
// layouts/kolva069.kvl), also exported to hosts as ANALIZAPRODUKCJI_RAP.
#include <cstdint>
#include <string>

namespace kv {

// Analyses production order `id` (above 0), else the production orders the user marked (use 49),
// else every open assembly order of the session's warehouse; `podglad` 1 shows the preview.
void AnalizaProdukcji_Rap(std::uint8_t podglad, double id);

// The statement of the analysis: `warunekZlecenia` restricts it to one order (" and
// z.id_zlecenia=..."), `zaznaczone` inserts the join on the marked orders of that session.
std::string ZapytanieAnalizyProdukcji(double idMagazynu, std::string_view warunekZlecenia,
                                      std::string_view zaznaczone);

}  // namespace kv
