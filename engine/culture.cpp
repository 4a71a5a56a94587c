/*
 * Turns numbers, dates and texts into and out of the form a culture uses, working from one fixed
 * table that is built on first use and never changed. Number parsing first takes the text apart
 * into sign, digits and decimal exponent under a set of style flags, and the double and int
 * parsers then convert those parts. Date parsing splits the text into tokens and walks them once
 * from left to right, and formatting expands pattern letters the other way. Comparison decodes
 * UTF-8 and ranks letters by base, accent and case. Parsers write their result only on success,
 * and the texts they split are viewed, not copied, so the input must outlive the call.
 */
#include "engine/culture.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/device.h"

namespace engine {
namespace {

// UTF-8 form of U+00A0. It is two bytes long, so separators are handled as strings through Match,
// never as single characters.
constexpr const char* NBSP = "\xC2\xA0";

CultureInfo Make(std::string name, std::string dec, std::string group, std::string currency, DateOrder order,
                 std::string date, std::string time, std::string am = "AM", std::string pm = "PM") {
  CultureInfo c;
  c.name = std::move(name);
  c.decimalSeparator = std::move(dec);
  c.groupSeparator = std::move(group);
  c.currencySymbol = std::move(currency);
  c.dateOrder = order;
  c.shortDatePattern = std::move(date);
  c.longTimePattern = std::move(time);
  c.amDesignator = std::move(am);
  c.pmDesignator = std::move(pm);
  return c;
}

// The platform's cultures: both decimal separators, several group separators, the three date orders and
// 12- and 24-hour clocks.
const std::vector<CultureInfo>& Table() {
  using O = DateOrder;
  // Find, Current and All hand out references and pointers into this vector, so it must stay const
  // and never grow. The invariant culture has to stay first because Invariant returns the front
  // element, and the rest are kept in name order because All lists them as they stand here.
  static const std::vector<CultureInfo> table = {
      Make("", ".", ",", "\xC2\xA4", O::MonthDayYear, "MM/dd/yyyy", "HH:mm:ss"),
      Make("de-CH", ".", "\xE2\x80\x99", "CHF", O::DayMonthYear, "dd.MM.yyyy", "HH:mm:ss"),
      Make("de-DE", ",", ".", "\xE2\x82\xAC", O::DayMonthYear, "dd.MM.yyyy", "HH:mm:ss"),
      Make("en-AU", ".", ",", "$", O::DayMonthYear, "d/MM/yyyy", "h:mm:ss tt", "am", "pm"),
      Make("en-GB", ".", ",", "\xC2\xA3", O::DayMonthYear, "dd/MM/yyyy", "HH:mm:ss", "am", "pm"),
      Make("en-US", ".", ",", "$", O::MonthDayYear, "M/d/yyyy", "h:mm:ss tt"),
      Make("fr-FR", ",", NBSP, "\xE2\x82\xAC", O::DayMonthYear, "dd/MM/yyyy", "HH:mm:ss"),
      Make("ja-JP", ".", ",", "\xC2\xA5", O::YearMonthDay, "yyyy/MM/dd", "H:mm:ss", "\xE5\x8D\x88\xE5\x89\x8D",
           "\xE5\x8D\x88\xE5\xBE\x8C"),
      Make("pt-BR", ",", ".", "R$", O::DayMonthYear, "dd/MM/yyyy", "HH:mm:ss"),
      Make("ru-RU", ",", NBSP, "\xE2\x82\xBD", O::DayMonthYear, "dd.MM.yyyy", "H:mm:ss"),
      Make("sv-SE", ",", NBSP, "kr", O::YearMonthDay, "yyyy-MM-dd", "HH:mm:ss", "fm", "em"),
      Make("zh-CN", ".", ",", "\xC2\xA5", O::YearMonthDay, "yyyy/M/d", "H:mm:ss", "\xE4\xB8\x8A\xE5\x8D\x88",
           "\xE4\xB8\x8B\xE5\x8D\x88"),
  };
  return table;
}

const char* FORMAT_ERROR = "Input string was not in a correct format.";

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Moves i past the text only when it matches, so callers can try alternatives in turn. An empty
// text never matches; otherwise a culture with an empty separator or symbol would make the calling
// loops spin without advancing. Needs i <= s.size(), since the subtraction is unsigned.
bool Match(std::string_view s, size_t& i, std::string_view what) {
  if (what.empty() || s.size() - i < what.size() || s.compare(i, what.size(), what) != 0) return false;
  i += what.size();
  return true;
}

// ASCII only and independent of the C locale; bytes of multi-byte characters pass through
// unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// A number text taken apart: sign, significant digits and the decimal exponent of the last digit.
struct NumberParts {
  // For "0.050" the digits are "50" and the exponent is -3: both leading zeros are dropped, but
  // each digit after the separator still lowers the exponent.
  bool negative = false;
  std::string digits;  // without leading zeros
  long exponent = 0;   // value = digits x 10^exponent
  // Tells a zero from a text with no number: "0" leaves digits empty too, but sets this.
  bool anyDigit = false;
};

// Succeeds only if the whole text is used up and an opened parenthesis was closed. After a failure
// n holds whatever was read so far, and TryParseDouble relies on that to see whether there were
// digits.
bool ParseNumber(std::string_view s, unsigned styles, const CultureInfo& c, NumberParts& n) {
  size_t i = 0;
  bool sign = false, paren = false, currency = false;
  // Leading part: white space (only before a sign), sign, parenthesis, currency symbol.
  for (;;) {
    if (i >= s.size()) break;
    // Once a sign or parenthesis has been read, white space ends the leading part, so "- 5" finds
    // no digit and fails.
    if ((styles & ALLOW_LEADING_WHITE) && IsWhite(s[i]) && !sign && !paren) {
      ++i;
      continue;
    }
    if ((styles & ALLOW_LEADING_SIGN) && !sign && !paren) {
      if (Match(s, i, "-")) {
        sign = n.negative = true;
        continue;
      }
      if (Match(s, i, "+")) {
        sign = true;
        continue;
      }
    }
    if ((styles & ALLOW_PARENTHESES) && !sign && !paren && s[i] == '(') {
      ++i;
      // A parenthesis counts as the sign, so "(5)" is -5 and "(5)-" is refused by the trailing
      // part.
      paren = sign = n.negative = true;
      continue;
    }
    if ((styles & ALLOW_CURRENCY_SYMBOL) && !currency && Match(s, i, c.currencySymbol)) {
      currency = true;
      continue;
    }
    break;
  }
  // Digits with one decimal separator and, before it, group separators.
  bool decimal = false;
  for (;;) {
    if (i >= s.size()) break;
    char ch = s[i];
    if (IsDigit(ch)) {
      n.anyDigit = true;
      if (!n.digits.empty() || ch != '0') n.digits.push_back(ch);
      // Counts zeros that were not stored as well, which keeps the place value right: "0.05" gives
      // digit "5" with exponent -2.
      if (decimal) n.exponent--;
      ++i;
      continue;
    }
    // Accepted once. In "1.2.3" with '.' as separator the second one ends the digits, and the
    // final check then rejects the text.
    if ((styles & ALLOW_DECIMAL_POINT) && !decimal && Match(s, i, c.decimalSeparator)) {
      decimal = true;
      continue;
    }
    // Group separators are skipped wherever they follow a digit, without checking group sizes:
    // with ',' as separator, "1,2,3" reads as 123.
    if ((styles & ALLOW_THOUSANDS) && n.anyDigit && !decimal) {
      if (Match(s, i, c.groupSeparator)) continue;
      if (c.groupSeparator == NBSP && ch == ' ') {  // a plain space stands for a no-break space
        ++i;
        continue;
      }
    }
    break;
  }
  if (!n.anyDigit) return false;
  // Exponent: 'e' or 'E', optional sign, digits; without digits the 'e' is not part of the number.
  if ((styles & ALLOW_EXPONENT) && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    // A separate index is used so that i stays on the 'e' when no digit follows; "5e" then fails
    // because the 'e' is left over.
    size_t j = i + 1;
    bool negExp = false;
    if (Match(s, j, "-")) {
      negExp = true;
    } else {
      Match(s, j, "+");
    }
    if (j < s.size() && IsDigit(s[j])) {
      long e = 0;
      while (j < s.size() && IsDigit(s[j])) {
        // Stops growing at six digits so that a very long exponent cannot overflow, while the loop
        // still consumes the remaining digits.
        if (e < 100000) e = e * 10 + (s[j] - '0');
        ++j;
      }
      n.exponent += negExp ? -e : e;
      i = j;
    }
  }
  // Trailing part.
  for (;;) {
    if (i >= s.size()) break;
    if ((styles & ALLOW_TRAILING_WHITE) && IsWhite(s[i])) {
      ++i;
      continue;
    }
    // The flag is shared with the leading part, so a number has at most one sign: "-5-" fails.
    if ((styles & ALLOW_TRAILING_SIGN) && !sign) {
      if (Match(s, i, "-")) {
        sign = n.negative = true;
        continue;
      }
      if (Match(s, i, "+")) {
        sign = true;
        continue;
      }
    }
    if (paren && s[i] == ')') {
      ++i;
      paren = false;
      continue;
    }
    if ((styles & ALLOW_CURRENCY_SYMBOL) && !currency && Match(s, i, c.currencySymbol)) {
      currency = true;
      continue;
    }
    break;
  }
  return i == s.size() && !paren;
}

// Trims white space and takes a sign whatever number styles the caller asked for. The sign has no
// effect on NaN.
bool ParseSymbol(std::string_view s, double& out) {
  size_t b = 0, e = s.size();
  while (b < e && IsWhite(s[b])) ++b;
  while (e > b && IsWhite(s[e - 1])) --e;
  std::string_view t = s.substr(b, e - b);
  bool neg = false;
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
    neg = t[0] == '-';
    t.remove_prefix(1);
  }
  if (EqualsNoCase(t, "NaN")) {
    out = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  if (EqualsNoCase(t, "Infinity") || t == "\xE2\x88\x9E") {
    out = neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return true;
  }
  return false;
}

// --- Date patterns ---

std::string Pad(long v, int width) {
  // Only ever lengthens: a value with more digits than the width is kept whole, so 123 at width 2
  // stays "123".
  std::string s = std::to_string(v);
  while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
  return s;
}

// The text is a view into the string being parsed. A default token has kind End and stands for
// everything past the last real token.
struct DateToken {
  enum Kind { Number, Separator, Word, End } kind = End;
  std::string_view text;
};

}  // namespace

const CultureInfo& Culture::Invariant() { return Table().front(); }

// Looked up anew on each call, so a changed culture name takes effect at the next call.
const CultureInfo& Culture::Current() {
  const CultureInfo* c = Find(Application::Facts().cultureName);
  return c ? *c : Invariant();
}

const std::vector<const CultureInfo*>& Culture::All() {
  static const std::vector<const CultureInfo*> all = [] {
    std::vector<const CultureInfo*> v;
    for (auto& c : Table()) v.push_back(&c);
    return v;
  }();
  return all;
}

// Ignores ASCII case, so "EN-us" finds "en-US", and an empty name finds the invariant culture.
const CultureInfo* Culture::Find(std::string_view name) {
  for (auto& c : Table())
    if (EqualsNoCase(c.name, name)) return &c;
  return nullptr;
}

bool Culture::TryParseDouble(std::string_view text, unsigned styles, const CultureInfo& culture, double& out,
                             std::string* error) {
  NumberParts n;
  if (!ParseNumber(text, styles, culture, n)) {
    // Symbols are tried only when no digit was seen, so a malformed number such as "12x" goes
    // straight to the error.
    if (!n.anyDigit && ParseSymbol(text, out)) return true;
    if (error) *error = FORMAT_ERROR;
    return false;
  }
  if (n.digits.empty()) {
    // Zero is handled here because there are no digits to pass on. The sign is kept: "-0.00" gives
    // negative zero.
    out = n.negative ? -0.0 : 0.0;
    return true;
  }
  // Keep the conversion exact: the digits and exponent go to the standard reader in the C locale's form.
  std::string canonical = n.digits + "e" + std::to_string(n.exponent);
  // With '.' and ',' as separators, "1,234.50" arrives here as "123450e-2" and is rounded just
  // once, to 1234.5. from_chars ignores the locale.
  double v = 0;
  auto [ptr, ec] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // An out-of-range result leaves v unset by from_chars, so a value is chosen here and the parse
    // still succeeds: "1e400" reads as infinity.
    v = n.exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (ec != std::errc() || ptr != canonical.data() + canonical.size()) {
    if (error) *error = FORMAT_ERROR;
    return false;
  }
  out = n.negative ? -v : v;
  return true;
}

bool Culture::TryParseInt(std::string_view text, const CultureInfo& culture, int& out, std::string* error,
                          unsigned styles) {
  NumberParts n;
  // With the decimal point and exponent styles masked out, the exponent stays 0 and the digits
  // alone are the value, whatever the caller passes.
  if (!ParseNumber(text, styles & ~(ALLOW_EXPONENT | ALLOW_DECIMAL_POINT), culture, n)) {
    if (error) *error = FORMAT_ERROR;
    return false;
  }
  // The largest int has 10 digits. Checking the count first also keeps stoll within range, and
  // leading zeros do not count because they were never stored.
  if (n.digits.size() > 10) {
    if (error) *error = "Value was either too large or too small for an Int32.";
    return false;
  }
  long long v = n.digits.empty() ? 0 : std::stoll(n.digits);
  // Negated as a long long before the range check, so -2147483648 is accepted although its
  // positive counterpart does not fit an int.
  if (n.negative) v = -v;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    if (error) *error = "Value was either too large or too small for an Int32.";
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

std::string Culture::FormatFixed(double value, int decimals, const CultureInfo& culture) {
  double scale = std::pow(10.0, decimals);
  char buffer[64];
  // Rounding before printing sends halves away from zero: 0.125 with 2 decimals becomes 12.5, then
  // 13, then "0.13", where printing alone may give "0.12".
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::round(value * scale) / scale);
  std::string text = buffer;
  if (auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, culture.decimalSeparator);
  return text;
}

std::string Culture::FormatUpTo(double value, int decimals, bool leadingZero, const CultureInfo& culture) {
  std::string text = FormatFixed(value, decimals, culture);
  const std::string& sep = culture.decimalSeparator;
  // Zeros are trimmed only behind a separator, so "100" printed with 0 decimals keeps its zeros.
  if (auto at = text.find(sep); at != std::string::npos) {
    size_t end = text.size();
    while (end > at + sep.size() && text[end - 1] == '0') --end;
    // Nothing is left after the separator, so it goes too: "3.00" becomes "3", while "2.50"
    // becomes "2.5".
    if (end == at + sep.size()) end = at;
    text.resize(end);
  }
  bool negative = !text.empty() && text[0] == '-';
  // A small negative value can round to zero and keep its sign: -0.001 with 2 decimals prints as
  // "-0.00" and is trimmed to "-0".
  if (text == "-0") text = "0", negative = false;
  if (!leadingZero) {
    size_t digit = negative ? 1 : 0;
    // Drops the zero behind a possible sign: "-0.5" becomes "-.5", and a plain "0" becomes empty.
    if (text.compare(digit, 1, "0") == 0) text.erase(digit, 1);
    if (text == "-") text.clear();
  }
  return text;
}

std::string Culture::FormatInt(long long value) { return std::to_string(value); }

// Gets the significant digits and decimal exponent from a scientific print, then lays them out
// again by hand in plain or scientific form with the culture's separator.
std::string Culture::FormatDouble(double value, const CultureInfo& culture, int precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  bool negative = std::signbit(value);
  // Zero has no meaningful exponent, so it is answered here; the sign bit is what tells -0.0 from
  // 0.0.
  if (value == 0) return negative ? "-0" : "0";
  double a = std::fabs(value);
  // Significant digits and the exponent of the first one.
  char buf[64];
  std::string digits;
  int exponent = 0;
  if (precision > 0) {
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, a);
  } else {
    // Writes the shortest digits that read back as the same double. One byte is held back because
    // to_chars adds no terminator and atoi below needs one.
    auto r = std::to_chars(buf, buf + sizeof buf - 1, a, std::chars_format::scientific);
    *r.ptr = '\0';
  }
  std::string_view s(buf);
  size_t epos = s.find('e');
  // Collects digits only, stepping over the decimal point, so "1.2345e+03" gives "12345" and
  // exponent 3.
  for (size_t i = 0; i < epos; ++i)
    if (IsDigit(s[i])) digits.push_back(s[i]);
  exponent = std::atoi(buf + epos + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // In shortest form up to 17 digits can be needed, so the limit rises with the digit count but
  // never falls below 15.
  int limit = precision > 0 ? precision : std::max(static_cast<int>(digits.size()), 15);

  std::string out = negative ? "-" : "";
  // At precision 15, 1e15 has exponent 15 and prints as "1E+15", while 123456789012345 has
  // exponent 14 and stays plain. 0.0001 stays plain and 0.00001 becomes "1E-05".
  if (exponent >= limit || exponent < -4) {
    out += digits[0];
    if (digits.size() > 1) out += culture.decimalSeparator + digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    out += Pad(std::abs(exponent), 2);
    return out;
  }
  if (exponent >= 0) {
    size_t whole = static_cast<size_t>(exponent) + 1;
    // Trailing zeros were stripped above and are put back here: 1200 has digits "12" and exponent
    // 3, so 4 whole places need two more zeros.
    if (digits.size() <= whole) {
      out += digits + std::string(whole - digits.size(), '0');
    } else {
      out += digits.substr(0, whole) + culture.decimalSeparator + digits.substr(whole);
    }
  } else {
    // For 0.00123 the exponent is -3, which puts two zeros between the separator and "123".
    out += "0" + culture.decimalSeparator + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  return out;
}

namespace {

// Splits a date text into numbers, separator characters and words (runs of anything else but white space).
std::vector<DateToken> Tokenize(std::string_view s) {
  std::vector<DateToken> out;
  size_t i = 0;
  while (i < s.size()) {
    char ch = s[i];
    // White space only separates tokens and leaves none behind, so "3 / 14 / 2026" yields the same
    // tokens as "3/14/2026".
    if (IsWhite(ch)) {
      ++i;
      continue;
    }
    size_t b = i;
    if (IsDigit(ch)) {
      while (i < s.size() && IsDigit(s[i])) ++i;
      out.push_back({DateToken::Number, s.substr(b, i - b)});
    } else if (ch == '/' || ch == '-' || ch == '.' || ch == ':' || ch == ',') {
      ++i;
      out.push_back({DateToken::Separator, s.substr(b, 1)});
    } else {
      // A word ends at a digit, so "T10" splits into "T" and "10". Bytes above ASCII count as word
      // characters, which keeps designators such as the Japanese ones whole.
      while (i < s.size() && !IsWhite(s[i]) && !IsDigit(s[i]) && s[i] != '/' && s[i] != '-' && s[i] != '.' &&
             s[i] != ':' && s[i] != ',')
        ++i;
      out.push_back({DateToken::Word, s.substr(b, i - b)});
    }
  }
  return out;
}

int ToInt(std::string_view digits) {
  int v = 0;
  // Digits are ignored once the value passes 100000, so a long run of digits cannot overflow an
  // int.
  for (char c : digits) v = v > 100000 ? v : v * 10 + (c - '0');
  return v;
}

int FullYear(std::string_view digits) {
  int y = ToInt(digits);
  // Two-digit years fall between 1950 and 2049: "49" is 2049 and "50" is 1950.
  if (digits.size() <= 2) return y <= 49 ? 2000 + y : 1900 + y;
  return y;
}

// Walks the tokens with i; each optional part moves it forward only when present. The date itself
// is required, so a time alone such as "10:30" fails.
bool ParseDateCore(std::string_view text, const CultureInfo& c, DateTime& out) {
  auto tokens = Tokenize(text);
  size_t i = 0;
  // Reading past the end gives the End token, so the look-ahead below needs no bounds checks.
  auto at = [&](size_t k) -> const DateToken& {
    static const DateToken end;
    return k < tokens.size() ? tokens[k] : end;
  };
  // Date: two or three numbers joined by date separators.
  std::vector<std::string_view> parts;
  if (at(i).kind != DateToken::Number) return false;
  parts.push_back(at(i++).text);
  char dateSep = 0;
  // A separator is taken only together with the number behind it, which leaves a closing '.' for
  // the check after the loop.
  while (parts.size() < 3 && at(i).kind == DateToken::Separator && at(i).text[0] != ':' && at(i).text[0] != ',' &&
         at(i + 1).kind == DateToken::Number) {
    // The same separator must be used throughout: "14.03/2026" is refused.
    if (dateSep && at(i).text[0] != dateSep) return false;
    dateSep = at(i).text[0];
    parts.push_back(at(i + 1).text);
    i += 2;
  }
  if (parts.size() < 2) return false;
  if (at(i).kind == DateToken::Separator && at(i).text[0] == dateSep && dateSep == '.') ++i;  // "14.03.2026."
  int year = 0, month = 0, day = 0;
  if (parts.size() == 3) {
    // A first number of three or more digits is the year in any culture, so "2026-03-14" also
    // reads under day-first cultures.
    if (parts[0].size() >= 3) {
      year = ToInt(parts[0]), month = ToInt(parts[1]), day = ToInt(parts[2]);
    } else if (c.dateOrder == DateOrder::DayMonthYear) {
      day = ToInt(parts[0]), month = ToInt(parts[1]), year = FullYear(parts[2]);
    } else if (c.dateOrder == DateOrder::MonthDayYear) {
      month = ToInt(parts[0]), day = ToInt(parts[1]), year = FullYear(parts[2]);
    } else {
      year = FullYear(parts[0]), month = ToInt(parts[1]), day = ToInt(parts[2]);
    }
    if (parts[2].size() > 4 || parts[1].size() > 2) return false;
  } else {
    // Without a year the current one is taken, so the result depends on the clock. Year-first
    // cultures read the two numbers as month and day.
    year = WallClock::Now().Year();
    if (c.dateOrder == DateOrder::DayMonthYear) {
      day = ToInt(parts[0]), month = ToInt(parts[1]);
    } else {
      month = ToInt(parts[0]), day = ToInt(parts[1]);
    }
    if (parts[0].size() > 2 || parts[1].size() > 2) return false;
  }
  // Time: "T" or nothing, then H:mm[:ss[.fff]], an optional designator, an optional 'Z'.
  int hour = 0, minute = 0, second = 0;
  int64_t fractionTicks = 0;
  bool utc = false;
  if (at(i).kind == DateToken::Word && at(i).text == "T") ++i;
  bool hasTime = false;
  int pm = -1;  // -1 none, 0 AM, 1 PM
  auto designator = [&](std::string_view w) {
    // The English designators are accepted in every culture besides its own.
    if (EqualsNoCase(w, c.amDesignator) || EqualsNoCase(w, "AM")) return 0;
    if (EqualsNoCase(w, c.pmDesignator) || EqualsNoCase(w, "PM")) return 1;
    return -1;
  };
  if (at(i).kind == DateToken::Number) {
    // Any number after the date must start a time: an hour of one or two digits, a colon and
    // exactly two minute digits.
    if (at(i).text.size() > 2 || at(i + 1).kind != DateToken::Separator || at(i + 1).text != ":" ||
        at(i + 2).kind != DateToken::Number || at(i + 2).text.size() != 2)
      return false;
    hour = ToInt(at(i).text), minute = ToInt(at(i + 2).text);
    i += 3;
    hasTime = true;
    if (at(i).kind == DateToken::Separator && at(i).text == ":") {
      if (at(i + 1).kind != DateToken::Number || at(i + 1).text.size() != 2) return false;
      second = ToInt(at(i + 1).text);
      i += 2;
      if (at(i).kind == DateToken::Separator && at(i).text == "." && at(i + 1).kind == DateToken::Number) {
        std::string_view f = at(i + 1).text;
        if (f.size() > 7) return false;
        fractionTicks = ToInt(f);
        for (size_t k = f.size(); k < 7; ++k) fractionTicks *= 10;
        i += 2;
      }
    }
  }
  if (at(i).kind == DateToken::Word) {
    std::string_view w = at(i).text;
    // The 'Z' may stand alone or be attached to a designator, as in "10:30Z" or "10:30 PMZ"; a
    // separate "Z" after the designator is handled below.
    bool z = !w.empty() && w.back() == 'Z' && hasTime;
    if (z) w.remove_suffix(1);
    if (!w.empty()) {
      pm = designator(w);
      if (pm < 0 || !hasTime) return false;
    }
    utc = z;
    ++i;
    if (!utc && at(i).kind == DateToken::Word && at(i).text == "Z" && hasTime) {
      utc = true;
      ++i;
    }
  }
  // Anything left over makes the whole text invalid.
  if (i != tokens.size()) return false;
  if (pm >= 0) {
    if (hour < 1 || hour > 12) return false;
    // The remainder maps 12 to 0 first, so 12 AM is 0, 12 PM is 12 and 3 PM is 15.
    hour = hour % 12 + (pm == 1 ? 12 : 0);
  }
  if (!DateTime::IsValid(year, month, day, hour, minute, second)) return false;
  DateTime d = DateTime::FromParts(year, month, day, hour, minute, second);
  d.ticks += fractionTicks;
  if (utc) {
    // With an offset of 60 minutes, "10:00Z" becomes 11:00 local time.
    d.ticks += int64_t(WallClock::UtcOffsetMinutes()) * 60 * DateTime::TICKS_PER_SECOND;
    d.kind = DateTime::Kind::Local;
  }
  out = d;
  return true;
}

}  // namespace

bool Culture::TryParseDateTime(std::string_view text, const CultureInfo& culture, DateTime& out, std::string* error) {
  if (ParseDateCore(text, culture, out)) return true;
  if (error) *error = "String '" + std::string(text) + "' was not recognized as a valid DateTime.";
  return false;
}

std::string Culture::FormatDateTime(const DateTime& value, const CultureInfo& culture) {
  return FormatDateTime(value, culture, culture.shortDatePattern + " " + culture.longTimePattern);
}

std::string Culture::FormatDateTime(const DateTime& v, const CultureInfo& c, std::string_view pattern) {
  std::string out;
  size_t i = 0;
  while (i < pattern.size()) {
    char ch = pattern[i];
    // A run of the same letter is one token, and its length selects the form: for March, "M" gives
    // "3" and "MM" gives "03". There is no quoting, so a pattern letter cannot appear as literal
    // text.
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == ch) ++run;
    switch (ch) {
      case 'd': out += run >= 2 ? Pad(v.Day(), 2) : std::to_string(v.Day()); break;
      case 'M': out += run >= 2 ? Pad(v.Month(), 2) : std::to_string(v.Month()); break;
      case 'y': out += run >= 3 ? Pad(v.Year(), 4) : Pad(v.Year() % 100, run >= 2 ? 2 : 1); break;
      case 'H': out += run >= 2 ? Pad(v.Hour(), 2) : std::to_string(v.Hour()); break;
      case 'h': {
        // A 12-hour clock has no hour 0: both 0 and 12 show as 12, and 13 shows as 1.
        int h = v.Hour() % 12 == 0 ? 12 : v.Hour() % 12;
        out += run >= 2 ? Pad(h, 2) : std::to_string(h);
        break;
      }
      case 'm': out += Pad(v.Minute(), 2); break;
      case 's': out += Pad(v.Second(), 2); break;
      case 'f': {
        std::string f = Pad((v.ticks % DateTime::TICKS_PER_SECOND), 7);
        // The fraction is cut, not rounded: 1234567 ticks with "fff" give "123".
        out += f.substr(0, std::min<size_t>(run, 7));
        break;
      }
      case 't': out += v.Hour() < 12 ? c.amDesignator : c.pmDesignator; break;
      default: out.append(run, ch);
    }
    i += run;
  }
  return out;
}

namespace {

// One code point of UTF-8 text at `i` (advanced); a byte that does not start a valid sequence is taken
// alone, as 0x110000 + its value, so it sorts after every character.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > s.size()) return 0x110000 + s[i++];
  // The mask strips the length bits of the first byte. For C3 A9 it leaves 3, and the six bits of
  // the second byte complete it to 0xE9.
  uint32_t cp = length == 1 ? b : b & (0xFF >> (length + 1));
  for (int k = 1; k < length; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    // Only the first byte is consumed, so decoding resumes at the byte that broke the sequence.
    if ((c & 0xC0) != 0x80) return 0x110000 + s[i++];
    cp = (cp << 6) | (c & 0x3F);
  }
  i += length;
  return cp;
}

struct Collation {
  uint32_t base;    // the letter without case and accent
  int accent;       // 0 for none
  int upper;        // 1 for upper case
};

// The Latin-1 letters with accents, by their code point from U+00C0: base letter (lower case), or 0.
constexpr const char* LATIN1_BASES = "aaaaaaaceeeeiiiidnooooo\0ouuuuyts" "aaaaaaaceeeeiiiidnooooo\0ouuuuyty";

Collation Collate(uint32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return {cp + 32, 0, 1};
  if (cp >= 'a' && cp <= 'z') return {cp, 0, 0};
  // U+00D7 and U+00F7 are the multiplication and division signs, not letters, so they sort by
  // their own code point.
  if (cp >= 0xC0 && cp <= 0xFF && cp != 0xD7 && cp != 0xF7) {
    char base = LATIN1_BASES[cp - 0xC0];
    // U+00DF lies among the capitals but is a lower-case letter.
    bool upper = cp < 0xE0 && cp != 0xDF;
    // Both cases of a letter get the same accent number, so they differ only in case: U+00C9 and
    // U+00E9 both give 10.
    return {static_cast<uint32_t>(base), static_cast<int>((cp < 0xE0 ? cp : cp - 0x20) - 0xBF), upper ? 1 : 0};
  }
  return {cp, 0, 0};
}

}  // namespace

// Walks both texts in step. A differing base letter decides at once, while the first accent and
// first case difference are only remembered and count if all base letters agree. The culture has
// no influence on the result.
int Culture::Compare(std::string_view a, std::string_view b, const CultureInfo&) {
  int accent = 0, upper = 0;
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    Collation x = Collate(NextCodePoint(a, i));
    Collation y = Collate(NextCodePoint(b, j));
    if (x.base != y.base) return x.base < y.base ? -1 : 1;
    if (accent == 0 && x.accent != y.accent) accent = x.accent < y.accent ? -1 : 1;
    if (upper == 0 && x.upper != y.upper) upper = x.upper < y.upper ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  if (accent != 0) return accent;
  if (upper != 0) return upper;
  // Last tie-break by bytes, so that only identical texts compare as 0.
  return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace engine
