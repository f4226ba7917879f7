#pragma once
// Code pages at the edges: text is UTF-8 inside the library; files that other programs read get
// the code page they expect. Windows-1250, CP852 and ISO 8859-2 come from ICU; Mazovia (the Polish
// DOS code page of older accounting programs: code page 437 with the 18 Polish letters in place of
// some of its letters) from its published table.
#include <string>
#include <string_view>

namespace kv::runtime {

enum class CodePage {
  Windows1250,
  Cp852,
  Iso8859_2,
  Mazovia,
};

// UTF-8 text written in `codePage`; a character the code page lacks becomes "?".
std::string ToCodePage(std::string_view text, CodePage codePage);
// Bytes of `codePage` read into UTF-8.
std::string FromCodePage(std::string_view bytes, CodePage codePage);

}  // namespace kv::runtime
