#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gw::charset {

// Code pages name the charsets rules and forums choose from. Text inside the suite is UTF-8,
// so the local code page is 65001.
constexpr int kCodePageGbk = 936;
constexpr int kCodePageGb18030 = 54936;
constexpr int kCodePageBig5 = 950;
constexpr int kCodePageUtf8 = 65001;
constexpr int kLocalCodePage = kCodePageUtf8;

// The choice meaning "take it from the page".
inline constexpr std::string_view kAutoDetect = "自动识别";

// "UTF-8"/"UTF8" 65001, "GB18030" 54936, "BIG5" 950, anything else (GB2312, GBK, empty) 936.
int codePageOfCharset(std::string_view name);

// The charset a page declares: a meta tag's charset (HTML4 http-equiv or HTML5 form, any letter
// case), else a byte order mark, else the charset of the HTTP Content-Type header when given
// (the header's value, its whole line, or the charset name already read from it).
// Returns false and leaves name as it was when nothing declares one.
bool detectCharset(std::string_view page, std::string& name, std::string_view contentType = {});

// The charset a page declares, else UTF-8 when it is valid UTF-8, else GBK: how a page that
// comes without a rule is read.
std::string declaredOrLikelyCharset(std::string_view page, std::string_view contentType = {});

// The charset parameter of a Content-Type header value (or of a whole "Content-Type: ..." line).
std::string charsetOfContentType(std::string_view contentType);

// Site bytes to UTF-8. GB2312, GBK and GB18030 pages all decode as GB18030; BIG5 pages decode
// as code page 950 and become Simplified; a name iconv knows beyond the six decodes with it;
// empty or unknown names are GBK. Undecodable bytes become U+FFFD; nothing is dropped.
std::string toLocal(std::string_view text, std::string_view charsetName);

// UTF-8 to a forum's charset, with the encoder its name says (BIG5 after turning Simplified
// into Traditional). Characters the charset lacks become "?".
std::string fromLocal(std::string_view text, std::string_view charsetName);

// fromLocal that counts the characters the charset lacks in replaced; for text the forum shows as
// HTML (references), numeric references ("&#8364;") stand in for them instead of "?".
std::string fromLocalCounting(std::string_view text, std::string_view charsetName, bool references,
                              std::size_t& replaced);

std::string convertCodePage(std::string_view text, int from, int to);

// BIG5 bytes to UTF-8, Traditional kept unless simplify.
std::string big5ToGb(std::string_view text, bool simplify);

} // namespace gw::charset
