#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/Decimal.h"

namespace core {

/// The cultures the game formats numbers in. Both group digits by three with "," and use "."
/// for decimals; they differ in the currency ("C"): English "$1,234.00" and "-$1,234.00",
/// Korean "₩1,234" and "-₩1,234" (no decimals by default).
enum class Culture { English, Korean };

void SetCulture(Culture culture);
Culture GetCulture();

namespace detail {

struct FormatArg {
  enum class Kind : uint8_t { Int32, Int64, UInt64, Float, Double, Decimal, Text, Bool, Char };
  struct TextView {
    const char* data;
    size_t size;
  };
  Kind kind = Kind::Int64;
  union {
    int32_t i32;
    int64_t i64 = 0;
    uint64_t u64;
    float f;
    double d;
    const Decimal* dec;
    TextView text;
    bool b;
    char c;
  };
};

template <class T>
inline constexpr bool UnsupportedFormatArg = false;

template <class T>
FormatArg MakeFormatArg(const T& value) {
  using U = std::remove_cvref_t<T>;
  using Kind = FormatArg::Kind;
  FormatArg a;
  if constexpr (std::is_same_v<U, bool>) {
    a.kind = Kind::Bool;
    a.b = value;
  } else if constexpr (std::is_same_v<U, char>) {
    a.kind = Kind::Char;
    a.c = value;
  } else if constexpr (std::is_integral_v<U> && (std::is_signed_v<U> || sizeof(U) < 4)) {
    if constexpr (sizeof(U) <= 4) {
      a.kind = Kind::Int32;
      a.i32 = static_cast<int32_t>(value);
    } else {
      a.kind = Kind::Int64;
      a.i64 = static_cast<int64_t>(value);
    }
  } else if constexpr (std::is_integral_v<U>) {
    a.kind = Kind::UInt64;
    a.u64 = static_cast<uint64_t>(value);
  } else if constexpr (std::is_same_v<U, float>) {
    a.kind = Kind::Float;
    a.f = value;
  } else if constexpr (std::is_same_v<U, double>) {
    a.kind = Kind::Double;
    a.d = value;
  } else if constexpr (std::is_same_v<U, Decimal>) {
    a.kind = Kind::Decimal;
    a.dec = &value;
  } else if constexpr (std::is_array_v<U>) {
    const std::string_view text = value;
    a.kind = Kind::Text;
    a.text = {text.data(), text.size()};
  } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
    // A null text formats as nothing, as .NET formats null.
    const std::string_view text = value ? std::string_view(value) : std::string_view();
    a.kind = Kind::Text;
    a.text = {text.data(), text.size()};
  } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
    const std::string_view text = value;
    a.kind = Kind::Text;
    a.text = {text.data(), text.size()};
  } else {
    static_assert(UnsupportedFormatArg<U>, "Format takes integers, float, double, core::Decimal, bool, char and texts");
  }
  return a;
}

void FormatArgs(std::string& out, std::string_view format, const FormatArg* args, size_t count);

}  // namespace detail

/// .NET composite formatting: "{index[,alignment][:format]}" items with literal text around and
/// "{{" / "}}" for braces. Numbers take the standard formats C, D, E, F, G, N, X (with an
/// optional precision 0-99: "N0", "f2", "C0", "D5") and custom patterns ("00", "#.##", ".#",
/// "#,##0.00", "0.0%", sections with ';'), rounding as .NET Framework does: a float is first
/// reduced to 7 significant digits and a double to 15, then rounded half away from zero at
/// the place the format asks for; a decimal keeps its exact digits ("{0}" shows its scale).
/// Texts, bool ("True"/"False") and char ignore the format. A bad format (unclosed or stray
/// brace, missing argument, unknown specifier) gives the format text back and logs a warning.
///
/// Replaces out's content; no allocation happens once out's capacity holds the result.
template <class... Args>
void FormatTo(std::string& out, std::string_view format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    detail::FormatArgs(out, format, nullptr, 0);
  } else {
    const detail::FormatArg list[] = {detail::MakeFormatArg(args)...};
    detail::FormatArgs(out, format, list, sizeof...(Args));
  }
}

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  std::string out;
  FormatTo(out, format, args...);
  return out;
}

}  // namespace core
