/*
 * Translates single lines of the registry's file into key paths and named values, and back. A
 * value line is parsed from the front: `ConsumeName` takes the name off, then `ParseValue` must
 * account for all that follows the equals sign, or the line says nothing. The format functions
 * quote and escape what parsing would otherwise misread.
 */
#include "platform/registry/registry_syntax.h"

#include <algorithm>
#include <charconv>

#include "pondra/utf.h"

namespace pondra {
namespace {

using namespace std::string_view_literals;

// The carriage return is included so that lines ending in CR LF read like the others.
constexpr std::string_view c_blanks = " \t\r";
constexpr std::string_view c_byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view c_defaultValueName = "@";
constexpr std::string_view c_hexadecimalPrefix = "0x";

/// The characters that a quoted text escapes, and what follows the backslash for each.
constexpr std::string_view c_escapedCharacters = "\\\"\n\r\0"sv;
// Paired by position with the characters above: index 2 joins `n` to the line feed. Both lists
// must keep the same order and length.
constexpr std::string_view c_escapeLetters = "\\\"nr0";

std::string_view Trim(std::string_view text) {
  // The mark can stand before the first line of a file, where it would hide the bracket of a key
  // line.
  if (text.starts_with(c_byteOrderMark)) text.remove_prefix(c_byteOrderMark.size());
  const size_t first = text.find_first_not_of(c_blanks);
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(c_blanks) - first + 1);
}

std::string Quote(std::u16string_view text) {
  std::string quoted = "\"";
  // Going byte by byte cannot hit the middle of a longer UTF-8 character, since the escaped
  // characters are all ASCII.
  for (const char character : ToUtf8(text)) {
    if (const size_t escape = c_escapedCharacters.find(character); escape != std::string_view::npos) {
      quoted += {'\\', c_escapeLetters[escape]};
    } else {
      quoted += character;
    }
  }
  return quoted + '"';
}

/// Takes a quoted text off the front of `rest`, which begins with its opening quote.
std::optional<std::u16string> ConsumeQuoted(std::string_view& rest) {
  std::string text;
  for (size_t at = 1; at < rest.size(); ++at) {
    if (rest[at] == '"') {
      rest.remove_prefix(at + 1);
      return ToUtf16(text);
    }
    // A backslash before a character that is no escape letter stands for itself, so `"C:\data"`
    // typed by hand reads as `C:\data`.
    const bool mayEscape = rest[at] == '\\' && at + 1 < rest.size();
    if (const size_t escape = mayEscape ? c_escapeLetters.find(rest[at + 1]) : rest.npos; escape != rest.npos) {
      text += c_escapedCharacters[escape];
      // Skips the escape letter as well, so that an escaped quote does not end the text.
      ++at;
    } else {
      text += rest[at];
    }
  }
  return std::nullopt;
}

/// Takes a value's name, quoted or bare, off the front of `rest`.
std::optional<std::u16string> ConsumeName(std::string_view& rest) {
  if (rest.starts_with('"')) return ConsumeQuoted(rest);
  const std::string_view name = Trim(rest.substr(0, rest.find('=')));
  if (name.empty()) return std::nullopt;
  // `rest` must come in trimmed. With blanks in front, the name's length would not reach to the
  // name's end.
  rest.remove_prefix(name.size());
  // Only a bare `@` means the default value, whose name is empty. A quoted one is an ordinary
  // name, and `FormatName` writes it with quotes.
  return name == c_defaultValueName ? std::u16string() : ToUtf16(name);
}

/// A negative number is stored as its 32 bits, so that it reads back through `GetRegInt`.
std::optional<uint32_t> ParseNumber(std::string_view text) {
  const bool hexadecimal = text.starts_with(c_hexadecimalPrefix);
  if (hexadecimal) text.remove_prefix(c_hexadecimalPrefix.size());
  int64_t number = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number, hexadecimal ? 16 : 10);
  // 64 bits hold both the signed and the unsigned range, so -1 and 4294967295 are both accepted
  // and give the same 32 bits. Characters left over, as in `12x`, make the number invalid.
  if (error != std::errc() || stop != end || number < INT32_MIN || number > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(number);
}

std::optional<RegistryValue> ParseValue(std::string_view text) {
  if (!text.starts_with('"')) return ParseNumber(text);
  std::optional<std::u16string> quoted = ConsumeQuoted(text);
  // Catches text after the closing quote, and a missing closing quote too, because `ConsumeQuoted`
  // then leaves `text` as it was.
  if (!text.empty()) return std::nullopt;
  return quoted;
}

bool CanStandBare(char16_t character) {
  return (character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z') ||
         (character >= u'0' && character <= u'9') || character == u'.' || character == u'_';
}

std::string FormatName(std::u16string_view name) {
  if (name.empty()) return std::string(c_defaultValueName);
  return std::ranges::all_of(name, CanStandBare) ? ToUtf8(name) : Quote(name);
}

}  // namespace

// A separator is kept only behind a name, so `\A\\B\` becomes `A\B\` in the loop and `A\B` after
// the last step.
std::u16string NormaliseKeyPath(std::u16string_view path) {
  std::u16string normal;
  for (const char16_t character : path) {
    const bool atNameStart = normal.empty() || normal.back() == c_keySeparator;
    if (character != c_keySeparator || !atNameStart) normal += character;
  }
  if (normal.ends_with(c_keySeparator)) normal.pop_back();
  return normal;
}

bool IsKeyLine(std::string_view line) { return Trim(line).starts_with('['); }

std::u16string ParseKeyLine(std::string_view line) {
  line = Trim(line);
  if (!line.starts_with('[') || !line.ends_with(']')) return {};
  return NormaliseKeyPath(ToUtf16(line.substr(1, line.size() - 2)));
}

std::optional<NamedRegistryValue> ParseValueLine(std::string_view line) {
  std::string_view rest = Trim(line);
  if (rest.starts_with(';') || rest.starts_with('#')) return std::nullopt;

  std::optional<std::u16string> name = ConsumeName(rest);
  rest = Trim(rest);
  if (!name || !rest.starts_with('=')) return std::nullopt;

  std::optional<RegistryValue> value = ParseValue(Trim(rest.substr(1)));
  if (!value) return std::nullopt;
  return NamedRegistryValue{std::move(*name), std::move(*value)};
}

std::string FormatKeyLine(std::u16string_view path) { return '[' + ToUtf8(path) + ']'; }

// Numbers are written in decimal whatever their form was when read: 0x10 becomes 16, and -1
// becomes 4294967295.
std::string FormatValueLine(const NamedRegistryValue& entry) {
  const auto* number = std::get_if<uint32_t>(&entry.value);
  return FormatName(entry.name) + " = " +
         (number ? std::to_string(*number) : Quote(std::get<std::u16string>(entry.value)));
}

}  // namespace pondra
