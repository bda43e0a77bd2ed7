/*
 * Reads and writes registry export files, keeping keys and values in memory as RegFileKey and
 * RegFileValue with text held as UTF-8. ReadRegFile decodes the file to UTF-8, splits it into
 * lines, checks the header and lets Reader walk the lines, where a hexadecimal list may continue
 * over lines ending in a backslash. In a version 5 file, hexadecimal data of string types are
 * UTF-16 and become UTF-8; in a REGEDIT4 file they stay raw bytes. WriteRegFile always writes the
 * version 5 header with CRLF line ends, encoded as UTF-16LE with a BOM. Errors are thrown as
 * RegFileError with a 1-based line number, or 0 when no line applies.
 */
#include "RegFile.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

namespace brisander {
namespace {

constexpr std::string_view kVersion5Header = "Windows Registry Editor Version 5.00";
constexpr std::string_view kVersion4Header = "REGEDIT4";
// A file counts as UTF-16 only when it starts with the little-endian BOM; the UTF-8 BOM is
// optional and is dropped.
constexpr std::string_view kUtf16Bom = "\xFF\xFE";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// A line of hexadecimal data breaks after the comma that takes it to this
// column or beyond (counted in UTF-16 units), so that with its "\" it ends
// by column 80; the lines that continue it are indented by two spaces.
constexpr size_t kHexWrapColumn = 77;
// Its length is where the column count restarts after each wrap in HexList.
constexpr const char* kHexIndent = "  ";

// The C library's conversion between two encodings; nothing when the input
// is not valid in its encoding.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view input) {
  using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, int (*)(iconv_t)>;
  // The deleter closes the converter on every return path.
  Converter converter(iconv_open(to, from), iconv_close);
  // iconv_open reports failure, for example an unsupported encoding, as (iconv_t)-1.
  if (converter.get() == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // UTF-8 takes at most three bytes where UTF-16 takes two, and UTF-16 at
  // most two bytes where UTF-8 takes one.
  std::string output(2 * input.size(), '\0');
  // iconv takes a non-const pointer, but the input is only read.
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  char* out = output.data();
  size_t outLeft = output.size();
  // An error, or any input left unconverted such as a trailing odd byte of UTF-16, gives nothing.
  if (iconv(converter.get(), &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) ||
      inLeft != 0)
    return std::nullopt;
  // Keep only the bytes that were written.
  output.resize(output.size() - outLeft);
  return output;
}

// Besides converting, its result is used throughout as the test of whether text is valid UTF-8.
std::optional<std::string> Utf8ToUtf16(std::string_view text) {
  return Convert("UTF-16LE", "UTF-8", text);
}
std::optional<std::string> Utf16ToUtf8(std::string_view text) {
  return Convert("UTF-8", "UTF-16LE", text);
}

// A view over the vector's bytes; it lasts only as long as the vector.
std::string_view AsText(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool IsStringType(uint32_t type) {
  return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz;
}

// Only spaces and tabs are trimmed; an all-blank text gives an empty view.
std::string_view TrimLeft(std::string_view text) {
  size_t start = text.find_first_not_of(" \t");
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::string_view TrimRight(std::string_view text) {
  size_t end = text.find_last_not_of(" \t");
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

std::optional<uint8_t> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  return std::nullopt;
}

// Hexadecimal digits, at most `maxDigits` of them, as a number.
std::optional<uint32_t> HexNumber(std::string_view digits, size_t maxDigits) {
  // The digit limit keeps the number in range: 8 digits fit in 32 bits and 2 in a byte. Empty
  // digits are rejected.
  if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
  uint32_t number = 0;
  for (char c : digits) {
    auto digit = HexDigit(c);
    if (!digit) return std::nullopt;
    number = number * 16 + *digit;
  }
  return number;
}

// ---- Writing ----

std::string Escape(std::string_view text) {
  // The inverse of Reader::Quoted: backslash and quote get a backslash, and newline and carriage
  // return become \n and \r.
  std::string escaped;
  for (char c : text) {
    if (c == '\\' || c == '"')
      escaped += {'\\', c};
    else if (c == '\n')
      escaped += "\\n";
    else if (c == '\r')
      escaped += "\\r";
    else
      escaped += c;
  }
  return escaped;
}

// The length in UTF-16 units of text that is known to be UTF-8.
size_t Utf16Length(std::string_view text) { return Utf8ToUtf16(text)->size() / 2; }

// `column` is the UTF-16 column the list starts at, and each byte adds 3 for its digits and comma.
// After `"a"=hex:` (8 units) it reaches 77 at the 23rd comma, so the first line holds 23 bytes; a
// continuation line starts at 2 and holds 25.
std::string HexList(const std::vector<uint8_t>& bytes, size_t column) {
  static const char* const kDigits = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    text += {kDigits[bytes[i] >> 4], kDigits[bytes[i] & 15]};
    // No comma follows the last byte, because the reader rejects a list that ends with one.
    if (i + 1 == bytes.size()) break;
    text += ',';
    column += 3;
    if (column >= kHexWrapColumn) {
      // A backslash, then CRLF, continues the list on the next line.
      text += "\\\r\n";
      text += kHexIndent;
      column = std::string_view(kHexIndent).size();
    }
  }
  return text;
}

// REG_SZ data that a quoted string gives back as they are: one NUL, at
// the end.
bool IsPlainString(const RegValue& value) {
  // Empty data, data without a final NUL, or data with an earlier NUL fail this test and are
  // written as hex(1).
  return value.type == kRegSz && !value.data.empty() && value.data.back() == 0 &&
         std::find(value.data.begin(), value.data.end() - 1, uint8_t{0}) == value.data.end() - 1;
}

// Picks the first form that fits: "-" for a deletion, then a quoted string, then dword for 4-byte
// REG_DWORD data, and otherwise a hexadecimal list.
std::string ValueLine(const std::string& keyPath, const RegFileValue& entry) {
  auto notText = [&](const char* what) {
    return RegFileError{0, std::string(what) + " of [" + keyPath + "] is not UTF-8 text"};
  };
  std::string line = entry.name.empty() ? "@=" : '"' + Escape(entry.name) + "\"=";
  // Converting the whole prefix checks that the name is UTF-8.
  if (!Utf8ToUtf16(line)) throw notText("the name of a value");
  std::string label = entry.name.empty() ? "the default value" : "the value \"" + entry.name + '"';
  if (!entry.value) return line + '-';
  const RegValue& value = *entry.value;
  const auto& data = value.data;
  if (IsPlainString(value)) {
    std::string_view text = AsText(data).substr(0, data.size() - 1);
    if (!Utf8ToUtf16(text)) throw notText(label.c_str());
    return line + '"' + Escape(text) + '"';
  }
  // DWORD data of any other size fall through to hex(4).
  if (value.type == kRegDword && data.size() == 4) {
    char number[16];
    std::snprintf(number, sizeof number, "dword:%08x", DwordBits(data));
    return line + number;
  }
  std::vector<uint8_t> bytes = data;
  // Strings are held as UTF-8 but written as UTF-16LE bytes, matching what Data decodes in version
  // 5; for example "A" plus its NUL becomes 41,00,00,00.
  if (IsStringType(value.type)) {
    auto wide = Utf8ToUtf16(AsText(data));
    if (!wide) throw notText(label.c_str());
    bytes.assign(wide->begin(), wide->end());
  }
  char type[16] = "hex:";
  // REG_BINARY is written as hex:, and any other type as hex(N): with N in lower-case hexadecimal,
  // so type 7 gives hex(7):.
  if (value.type != kRegBinary) std::snprintf(type, sizeof type, "hex(%x):", value.type);
  line += type;
  // The wrap column counts UTF-16 units, so the prefix is measured in them too.
  return line + HexList(bytes, Utf16Length(line));
}

// ---- Reading ----

struct Reader {
  // Views into the decoded text owned by ReadRegFile; the reader must not outlive it.
  std::vector<std::string_view> lines;
  bool version5 = false;
  // HexList moves it across continuation lines, and Keys moves on from wherever it leaves it.
  size_t index = 0;  // of the line being read

  // Lines are reported 1-based.
  RegFileError Error(const std::string& reason) const { return {index + 1, reason}; }

  // A quoted text from `text`'s opening quote; `text` is left after the
  // closing quote.
  std::string Quoted(std::string_view& text) const {
    std::string result;
    // Starts after the opening quote. An unknown escape such as \t keeps both characters, and a
    // backslash as the last character is kept as is.
    for (size_t i = 1; i < text.size(); ++i) {
      char c = text[i];
      if (c == '"') {
        text.remove_prefix(i + 1);
        return result;
      }
      if (c == '\\' && i + 1 < text.size()) {
        char next = text[++i];
        if (next == 'n')
          result += '\n';
        else if (next == 'r')
          result += '\r';
        else if (next == '\\' || next == '"')
          result += next;
        else
          result += {'\\', next};
      } else {
        result += c;
      }
    }
    throw Error("the closing quote is missing");
  }

  // The bytes of a hexadecimal list that may go on over the next lines,
  // each line but the last ending with a backslash.
  std::vector<uint8_t> HexList(std::string_view text) {
    // Saved so that every error points at the line the list starts on.
    size_t first = index;
    std::string joined;
    while (true) {
      std::string_view part = TrimRight(text);
      // A line continues only when it ends in a backslash after trailing blanks are trimmed.
      if (part.empty() || part.back() != '\\') {
        joined += part;
        break;
      }
      joined += part.substr(0, part.size() - 1);
      if (++index >= lines.size()) {
        index = first;
        throw Error("the data go on after the end of the file");
      }
      text = TrimLeft(lines[index]);
    }
    std::vector<uint8_t> bytes;
    // Each comma-separated item must be one or two hex digits with optional blanks, such as "41,
    // 0". An empty list gives no bytes, and an empty item such as the one in ",," fails here.
    std::string_view rest = TrimRight(joined);
    while (!rest.empty()) {
      size_t comma = rest.find(',');
      std::string_view item = TrimRight(TrimLeft(rest.substr(0, comma)));
      auto byte = HexNumber(item, 2);
      if (!byte) {
        index = first;
        throw Error("the data are not hexadecimal bytes separated by commas");
      }
      bytes.push_back(static_cast<uint8_t>(*byte));
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      // A comma followed only by blanks leaves an empty remainder, which is rejected rather than
      // read as the end.
      if (comma != std::string_view::npos && TrimLeft(rest).empty()) {
        index = first;
        throw Error("the data end with a comma");
      }
    }
    return bytes;
  }

  // The value after "=": nothing for "-", which deletes the value.
  std::optional<RegValue> Data(std::string_view text) {
    // A lone "-" deletes the value and gives no data.
    if (TrimRight(text) == "-") return std::nullopt;
    // The text was trimmed on the left by Value, so a quoted string must start right there.
    if (!text.empty() && text[0] == '"') {
      std::string string = Quoted(text);
      if (!TrimLeft(text).empty()) throw Error("there is more after the closing quote");
      return StringValue(string);
    }
    if (StartsWithNoCase(text, "dword:")) {
      auto number = HexNumber(TrimRight(text.substr(6)), 8);
      if (!number) throw Error("dword: takes one to eight hexadecimal digits");
      return DwordValue(*number);
    }
    uint32_t type = kRegBinary;
    if (StartsWithNoCase(text, "hex(")) {
      // The type is read between "hex(" and "):", so "hex(7):" gives 7; "hex():" has no digits and
      // fails.
      size_t close = text.find("):");
      auto number =
          close == std::string_view::npos ? std::nullopt : HexNumber(text.substr(4, close - 4), 8);
      if (!number) throw Error("hex( takes the type in hexadecimal digits and then ):");
      type = *number;
      text.remove_prefix(close + 2);
    } else if (StartsWithNoCase(text, "hex:")) {
      text.remove_prefix(4);
    } else {
      throw Error("the data are neither a quoted string nor dword:, hex: or hex(type):");
    }
    // Taken before HexList moves `index`, so a UTF-16 error points at the value's first line.
    size_t first = index;
    std::vector<uint8_t> bytes = HexList(text);
    // An odd byte count cannot be UTF-16. In REGEDIT4 the bytes are kept as they are.
    if (version5 && IsStringType(type)) {
      auto text8 = bytes.size() % 2 ? std::nullopt : Utf16ToUtf8(AsText(bytes));
      if (!text8) {
        index = first;
        throw Error("the text of the value is not UTF-16");
      }
      bytes.assign(text8->begin(), text8->end());
    }
    return RegValue{type, bytes};
  }

  RegFileValue Value(std::string_view text, const std::vector<RegFileKey>& keys) {
    if (keys.empty()) throw Error("a value comes before the first key");
    if (keys.back().deleted) throw Error("a value comes below a key that is deleted");
    RegFileValue entry;
    // Keys calls this only for lines starting with '"' or '@', so the first character exists.
    if (text[0] == '@')
      text.remove_prefix(1);
    else
      entry.name = Quoted(text);
    text = TrimLeft(text);
    if (text.empty() || text[0] != '=') throw Error("the name is not followed by =");
    entry.value = Data(TrimLeft(text.substr(1)));
    return entry;
  }

  RegFileKey Key(std::string_view text) const {
    text = TrimRight(text);
    // The line starts with '[', so it is not empty; "[]" and "[-]" end up without a name and fail
    // below.
    if (text.back() != ']') throw Error("the key's name does not end with ]");
    RegFileKey key;
    text = text.substr(1, text.size() - 2);
    if (!text.empty() && text[0] == '-') {
      key.deleted = true;
      text.remove_prefix(1);
    }
    if (text.empty()) throw Error("the key has no name");
    key.path = std::string(text);
    return key;
  }

  std::vector<RegFileKey> Keys() {
    std::vector<RegFileKey> keys;
    for (index = 1; index < lines.size(); ++index) {
      std::string_view line = TrimLeft(lines[index]);
      if (line.empty() || line[0] == ';') continue;
      if (line[0] == '[')
        keys.push_back(Key(line));
      else if (line[0] == '"' || line[0] == '@') {
        RegFileValue value = Value(line, keys);
        keys.back().values.push_back(std::move(value));
      } else
        throw Error("the line is neither a key nor a value");
    }
    return keys;
  }
};

// The file's text as UTF-8.
std::string FileText(std::string_view raw) {
  // UTF-16 needs its BOM; any other file must be UTF-8.
  if (raw.starts_with(kUtf16Bom)) {
    auto text = Utf16ToUtf8(raw.substr(kUtf16Bom.size()));
    if (!text) throw RegFileError{0, "the file is not UTF-16 text"};
    return *text;
  }
  if (raw.starts_with(kUtf8Bom)) raw.remove_prefix(kUtf8Bom.size());
  if (!Utf8ToUtf16(raw)) throw RegFileError{0, "the file is not UTF-8 text"};
  return std::string(raw);
}

}  // namespace

std::vector<RegFileKey> ReadRegFile(std::string_view bytes) {
  std::string text = FileText(bytes);
  Reader reader;
  // The `<=` also takes the text after the last newline, so `lines` is never empty and lines[0]
  // exists even for an empty file.
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line(text.data() + start, end - start);
    // Lines may end in CRLF or LF alone.
    if (line.ends_with('\r')) line.remove_suffix(1);
    reader.lines.push_back(line);
    start = end + 1;
  }
  std::string_view header = TrimRight(reader.lines[0]);
  // Compared exactly, case included, after trailing blanks are trimmed.
  if (header != kVersion5Header && header != kVersion4Header)
    throw RegFileError{1, "the file does not begin with \"" + std::string(kVersion5Header) +
                              "\" or \"" + std::string(kVersion4Header) + "\""};
  reader.version5 = header == kVersion5Header;
  return reader.Keys();
}

// Each key is preceded by a blank line and its values follow one per line, and a blank line ends
// the file.
std::string WriteRegFile(const std::vector<RegFileKey>& keys) {
  std::string text(kVersion5Header);
  text += "\r\n";
  for (const auto& key : keys) {
    if (!Utf8ToUtf16(key.path)) throw RegFileError{0, "a key's name is not UTF-8 text"};
    text += (key.deleted ? "\r\n[-" : "\r\n[") + key.path + "]\r\n";
    for (const auto& value : key.values) text += ValueLine(key.path, value) + "\r\n";
  }
  text += "\r\n";
  // Every part was already checked as UTF-8, so the final conversion is expected to succeed.
  return std::string(kUtf16Bom) + *Utf8ToUtf16(text);
}

}  // namespace brisander
