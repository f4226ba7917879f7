#pragma once
// Window procedures by name: the exported procedures of the library that open a window (the launch
// window, the delivery settings, the group print, the report choice ...), so that a scripted host
// (`kolvantera window NAME ARGUMENT ...`) can call one by its name with its arguments as texts, as a
// host calls it. Every such procedure registers itself once, in its own source file:
//
//   void EXECRAP(double report, double document, std::uint8_t configMode, std::uint8_t keepContext);
//   KV_PROCEDURA_OKNA(EXECRAP);
//
// The procedure's C++ signature tells how its arguments are read: numbers (REAL, LONG, BYTE ...)
// from their text ('.' or ',' as the decimal mark), texts as they are. Arguments that are not given
// are 0 or ''; a reference that is not const is an argument by address: the procedure may change
// it, and its value after the call is reported. The result, when there is one, is reported as text.
// The variant editors are found by their own registry (KV_VARIANT_EDITOR) and need no entry here.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/fixed_string.h"
#include "platform/runtime/value.h"

namespace kv {

// One call of a window procedure: its arguments in, what it gave out.
struct WywolanieOkna {
  std::vector<std::string> argumenty;                      // the arguments, in the procedure's order
  bool maWynik = false;                                    // the procedure has a result
  std::string wynik;                                       // its result as text
  std::vector<std::pair<int, std::string>> poAdresie;      // (argument's number from 1, value after the call)
};

struct ProceduraOkna {
  std::string nazwa;
  std::size_t liczbaArgumentow = 0;
  // Calls the procedure; "" when it was called, else why the arguments cannot be taken (Polish).
  std::function<std::string(WywolanieOkna&)> wywolaj;
};

// Registration; a second registration of one name is refused (false) and the first one stays.
bool RejestrujProcedureOkna(ProceduraOkna procedura);
// The registered procedure of that name (names compare without regard to letter case), or nullptr.
std::shared_ptr<const ProceduraOkna> ZnajdzProcedureOkna(std::string_view nazwa);
// Names of every registered window procedure, sorted.
std::vector<std::string> ZarejestrowaneProceduryOkien();

namespace okna_detail {

template <class T>
inline constexpr bool kTekst = std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>;

template <class T>
struct JestTekstemStalym : std::false_type {};
template <std::size_t N>
struct JestTekstemStalym<FixedText<N>> : std::true_type {};

// A number from the text of an argument; false when the text is no number.
bool LiczbaArgumentu(std::string_view tekst, double& liczba);

// The stored value of an argument of type T (a string_view argument keeps its text in a string).
template <class T>
using Przechowanie = std::conditional_t<std::is_same_v<std::decay_t<T>, std::string_view>, std::string, std::decay_t<T>>;

template <class S>
std::string Wczytaj(const std::string& tekst, std::size_t numer, S& wartosc) {
  if constexpr (std::is_arithmetic_v<S>) {
    if (tekst.empty()) {
      wartosc = S{};
      return {};
    }
    double liczba = 0;
    if (!LiczbaArgumentu(tekst, liczba))
      return "argument " + std::to_string(numer) + ": „" + tekst + "” nie jest liczbą";
    wartosc = static_cast<S>(liczba);
    return {};
  } else if constexpr (std::is_same_v<S, std::string> || JestTekstemStalym<S>::value) {
    wartosc = tekst;
    return {};
  } else {
    static_assert(std::is_arithmetic_v<S>, "an argument of a window procedure: a number or a text");
    return {};
  }
}

template <class S>
std::string Tekst(const S& wartosc) {
  if constexpr (std::is_floating_point_v<S>) {
    return RealToText(static_cast<double>(wartosc));
  } else if constexpr (std::is_arithmetic_v<S>) {
    return std::to_string(static_cast<long long>(wartosc));
  } else if constexpr (JestTekstemStalym<S>::value) {
    return wartosc.str();
  } else {
    return std::string(wartosc);
  }
}

template <class A>
inline constexpr bool kPoAdresie = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;

template <class R, class... A, std::size_t... I>
std::string Wywolaj(R (*procedura)(A...), WywolanieOkna& w, std::index_sequence<I...>) {
  std::tuple<Przechowanie<A>...> wartosci;
  std::string problem;
  [[maybe_unused]] auto wczytaj = [&](auto& wartosc, std::size_t i) {
    if (problem.empty())
      problem = Wczytaj(i < w.argumenty.size() ? w.argumenty[i] : std::string(), i + 1, wartosc);
  };
  (wczytaj(std::get<I>(wartosci), I), ...);
  if (!problem.empty()) return problem;
  if constexpr (std::is_void_v<R>) {
    procedura(std::get<I>(wartosci)...);
  } else {
    w.maWynik = true;
    w.wynik = Tekst(procedura(std::get<I>(wartosci)...));
  }
  [[maybe_unused]] auto poAdresie = [&](const auto& wartosc, std::size_t i, bool tak) {
    if (tak) w.poAdresie.emplace_back(static_cast<int>(i + 1), Tekst(wartosc));
  };
  (poAdresie(std::get<I>(wartosci), I, kPoAdresie<A>), ...);
  return {};
}

}  // namespace okna_detail

// Registers a procedure of any signature of numbers and texts.
template <class R, class... A>
bool RejestrujProcedureOkna(std::string nazwa, R (*procedura)(A...)) {
  ProceduraOkna p;
  p.nazwa = std::move(nazwa);
  p.liczbaArgumentow = sizeof...(A);
  p.wywolaj = [procedura](WywolanieOkna& w) {
    return okna_detail::Wywolaj(procedura, w, std::index_sequence_for<A...>{});
  };
  return RejestrujProcedureOkna(std::move(p));
}

}  // namespace kv

#define KV_OKNO_CONCAT2(a, b) a##b
#define KV_OKNO_CONCAT(a, b) KV_OKNO_CONCAT2(a, b)
// Registers a window procedure under its own name (in the procedure's source file, namespace kv).
#define KV_PROCEDURA_OKNA(procedura)                                                 \
  [[maybe_unused]] static const bool KV_OKNO_CONCAT(kv_procedura_okna_, __LINE__) = \
      ::kv::RejestrujProcedureOkna(#procedura, &procedura)
