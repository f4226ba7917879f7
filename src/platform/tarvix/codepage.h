#pragma once
// Code pages of plain-text output: the text files and the raw text sent to line printers.
//
// The library's text is UTF-8. A line printer of a Polish office expects its own code page; the
// default is CP852 (Latin-2 of the printers' PC character sets), which the Polish letters of the
// usual dot-matrix and receipt printers use. The setting [tekst] strona_kodowa chooses another one:
//   "CP852" (default), "Windows-1250", "Mazovia" (older Polish printers), "UTF-8".
// Characters the code page lacks are written in their nearest plain form (typographic quotes as
// '"', dashes as '-', "…" as "...", "€" as "EUR", a non-breaking blank as a blank) and anything
// else as '?'.
#include <string>
#include <string_view>

namespace kv::tarvix {

enum class CodePage { Cp852, Windows1250, Mazovia, Utf8 };

// The code page of the setting [tekst] strona_kodowa.
CodePage TextCodePage();
// The code page for a name of the setting ("CP852", "852", "Windows-1250", "1250", "Mazovia",
// "UTF-8", any letter case); unknown names give CP852.
CodePage CodePageNamed(std::string_view name);
std::string CodePageName(CodePage page);

// UTF-8 text in the code page.
std::string EncodeText(std::string_view utf8, CodePage page);
// UTF-8 text in the code page where every character the code page has stays itself and only one it
// lacks takes its plain form (else '?'): for files of other programs, whose code page is fixed.
std::string EncodeTextKeeping(std::string_view utf8, CodePage page);
// Bytes of the code page as UTF-8 text.
std::string DecodeText(std::string_view bytes, CodePage page);

}  // namespace kv::tarvix
