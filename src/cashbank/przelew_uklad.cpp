// The bank transfer form's layout at run time (cashbank/przelew_uklad.h).
#include "cashbank/przelew_uklad.h"

#include "platform/runtime/report/units.h"
#include "platform/runtime/utf8.h"

namespace kv::przelew {

namespace {

constexpr std::size_t kCyfrRachunku = 26;
constexpr double kBokKratki = 5;         // mm
constexpr double kNajmniejszaCzcionka = 5;  // points

}  // namespace

int Tysieczne(double milimetry) { return report::MillimetresToThousandths(milimetry); }

std::optional<std::vector<std::string>> ZnakiKratek(std::string_view rachunek) {
  std::vector<std::string> znaki;
  for (std::size_t i = 0, n = utf8::Length(rachunek); i < n; ++i) {
    const std::string_view znak = utf8::Sub(rachunek, i, 1);
    // Blanks only group the digits, so an account reads the same with or without them.
    if (znak == " ") continue;
    // The size is tested first because one character may take several bytes, and only a single
    // byte can be a digit.
    if (znak.size() != 1 || znak[0] < '0' || znak[0] > '9') return std::nullopt;
    znaki.emplace_back(znak);
  }
  if (znaki.size() != kCyfrRachunku) return std::nullopt;
  return znaki;
}

double PrzesuniecieKratki(int i) {
  double x = 0;
  for (int k = 1; k <= i; ++k) {
    x += k <= 2 ? 4.0 : 4.5;       // after character k
    if (k % 4 == 2) x += 1.5;      // after the 2nd, 6th, 10th ...
  }
  return x;
}

void WpiszWKratki(report::Report& raport, std::string_view pole, const std::vector<std::string>& znaki) {
  const report::ControlRef c = raport.control(pole);
  // Leaves before anything is hidden or created when the report has no such field.
  if (!c) return;
  c.hide();
  report::FontSpec czcionka;
  czcionka.family = "Courier New";
  czcionka.size = 10;
  czcionka.charset = 238;
  const report::BandRef pasmo = c.band();
  for (std::size_t i = 0; i < znaki.size(); ++i) {
    // The whole offset is converted at once, so rounding does not build up from box to box.
    const report::Position miejsce{c.x() + Tysieczne(PrzesuniecieKratki(static_cast<int>(i))), c.y(),
                                   Tysieczne(kBokKratki), Tysieczne(kBokKratki)};
    const report::ControlRef znak = pasmo.createText(znaki[i], miejsce);
    znak.setFont(czcionka);
  }
}

void Dopasuj(const report::ControlRef& kontrolka) {
  if (!kontrolka || !kontrolka.multiline()) return;
  report::FontSpec czcionka = kontrolka.font();
  // The lines are measured again after each `setFont`, as a smaller font changes both their count
  // and height. Text still too tall at the smallest size stays so.
  while (czcionka.size > kNajmniejszaCzcionka &&
         kontrolka.lineCount() * kontrolka.lineHeight() > kontrolka.height()) {
    czcionka.size -= 1;
    kontrolka.setFont(czcionka);
  }
}

// The shift starts from the current positions, so repeated calls add up.
void Przesun(const report::BandRef& pasmo, double milimetry) {
  const int o = Tysieczne(milimetry);
  if (o == 0) return;
  for (const report::ControlRef& c : pasmo.controls()) c.setY(c.y() + o);
}

}  // namespace kv::przelew
