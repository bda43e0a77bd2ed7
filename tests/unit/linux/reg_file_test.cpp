// Registry files (.reg): the form the Windows registry tools write, byte for
// byte, and what their reader takes, with the line of every fault.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "RegFile.h"

namespace brisander {
namespace {

// Text as a version 5 file holds it: UTF-16LE after a byte-order mark.
std::string Utf16File(std::u16string_view text) {
  // Each UTF-16 unit is written low byte first, after FF FE. A character outside the BMP comes out
  // as the two units of its surrogate pair.
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text)
    bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return bytes;
}

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

RegValue Value(uint32_t type, std::vector<uint8_t> data) { return {type, std::move(data)}; }

// The header and the blank line after it, which every written file starts with.
constexpr std::u16string_view kHeader = u"Windows Registry Editor Version 5.00\r\n\r\n";
constexpr const char* kKey = "HKEY_CURRENT_USER\\Software\\Quennick";

// ASSERT_EQ returns from this helper only. It still keeps the -> below from reaching an empty
// optional when only one side has a value.
void ExpectSameValue(const std::optional<RegValue>& actual,
                     const std::optional<RegValue>& expected) {
  ASSERT_EQ(actual.has_value(), expected.has_value());
  if (!expected) return;
  EXPECT_EQ(actual->type, expected->type);
  EXPECT_EQ(actual->data, expected->data);
}

// One value, the line that stands for it, and what reading that line gives
// back (the value itself unless said otherwise).
struct LineCase {
  const char* what;
  RegFileValue value;
  std::u16string_view line;
};

// Both tests below use each case: the line written must match exactly, and reading it must give
// back the same type and bytes. The quoted and dword forms are taken only when the data fit them.
// Otherwise hex(type) is written, as for a kRegSz without its NUL or a two-byte dword. String
// types are stored as UTF-8 but written as UTF-16, so in the multi-string a becomes 61,00 and each
// NUL becomes 00,00.
const LineCase kLineCases[] = {
    {"string with the escaped characters",
     {"Sz", StringValue("a \"q\" \\ b")},
     u"\"Sz\"=\"a \\\"q\\\" \\\\ b\""},
    {"line ends escaped, a tab as it is",
     {"NL", StringValue("a\nb\tc\rd")},
     u"\"NL\"=\"a\\nb\tc\\rd\""},
    {"escaped name", {"q\"\\", StringValue("")}, u"\"q\\\"\\\\\"=\"\""},
    {"default value", {"", StringValue("default")}, u"@=\"default\""},
    {"text outside ASCII", {"名前日本", StringValue("日本語")}, u"\"名前日本\"=\"日本語\""},
    {"dword", {"Dw", DwordValue(0x1234abcd)}, u"\"Dw\"=dword:1234abcd"},
    {"dword with leading zeros", {"X", DwordValue(1)}, u"\"X\"=dword:00000001"},
    {"qword",
     {"Qw", Value(kRegQword, {0xf0, 0xde, 0xbc, 0x9a, 0x78, 0x56, 0x34, 0x12})},
     u"\"Qw\"=hex(b):f0,de,bc,9a,78,56,34,12"},
    {"expandable string as UTF-16",
     {"Exp", StringValue("%P%;x", kRegExpandSz)},
     u"\"Exp\"=hex(2):25,00,50,00,25,00,3b,00,78,00,00,00"},
    {"strings as UTF-16, one NUL each and one more",
     {"Multi", Value(kRegMultiSz, Bytes(std::string_view("a\0日本\0\0", 10)))},
     u"\"Multi\"=hex(7):61,00,00,00,e5,65,2c,67,00,00,00,00"},
    {"empty binary", {"Bi", Value(kRegBinary, {})}, u"\"Bi\"=hex:"},
    {"empty multi-string", {"Mu", Value(kRegMultiSz, {0})}, u"\"Mu\"=hex(7):00,00"},
    {"type without a form of its own",
     {"None", Value(kRegNone, {0x61, 0})},
     u"\"None\"=hex(0):61,00"},
    {"string without its NUL", {"S", Value(kRegSz, {})}, u"\"S\"=hex(1):"},
    {"string with a NUL inside",
     {"S", Value(kRegSz, {'a', 0, 'b', 0})},
     u"\"S\"=hex(1):61,00,00,00,62,00,00,00"},
    {"dword of two bytes", {"D", Value(kRegDword, {1, 2})}, u"\"D\"=hex(4):01,02"},
    {"deleted value", {"Gone", std::nullopt}, u"\"Gone\"=-"},
    // The wrapping: after the comma that reaches column 77, a backslash and
    // two spaces of indent on the next line.
    {"binary over three lines",
     {"Bin", Value(kRegBinary, std::vector<uint8_t>(50, 0xab))},
     u"\"Bin\"=hex:ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,\\\r\n"
     u"  ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,\\\r\n"
     u"  ab,ab"},
    {"long name: a break after the first byte",
     {std::string(75, 'N'), Value(kRegBinary, {1, 2, 3})},
     u"\"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\"=hex:01,"
     u"\\\r\n"
     u"  02,03"},
    {"name outside ASCII counts in UTF-16 units",
     {"日本日本日本日本日本日本日本日本日本日本日本日本日本日本日本日本日本日本日本日本",
      Value(kRegBinary, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
     u"\"日本日本日本日本日本日本日本日本日本日本日本日本日本日本日本日本日本日本日本日本\"=hex:01,"
     u"02,"
     u"03,04,05,06,07,08,09,0a,\\\r\n"
     u"  0b,0c"},
    {"no break before the last byte",
     {"B", Value(kRegBinary, std::vector<uint8_t>(23, 0))},
     u"\"B\"=hex:00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00"},
};

// The trailing CRLF gives the blank line that follows the last key.
std::string FileOf(std::u16string_view keyLines) {
  return Utf16File(std::u16string(kHeader) + std::u16string(keyLines) + u"\r\n");
}

// Lines wrap after the first comma at column 77 or beyond, counted in UTF-16 units. "Bin"=hex: is
// 10 long, so the first line takes 23 bytes (comma at 79), and the next, after two spaces, takes
// 25 (comma at 77). The 75-letter name reaches 85 with its first byte. The 40-unit name is at 47
// before the bytes, so it breaks after the tenth. The last byte has no comma, so "B" with 23 bytes
// ends at 76 and stays whole.
TEST(RegFileTest, WritesEachValueAsTheWindowsToolsDo) {
  for (const auto& c : kLineCases) {
    SCOPED_TRACE(c.what);
    std::string written = WriteRegFile({{kKey, false, {c.value}}});
    EXPECT_EQ(written, FileOf(u"[HKEY_CURRENT_USER\\Software\\Quennick]\r\n" +
                              std::u16string(c.line) + u"\r\n"));
  }
}

// Deleted values and data in hex(type) form are read back too, so the reader must restore the
// exact type and bytes, not just text.
TEST(RegFileTest, ReadsBackWhatItWrites) {
  for (const auto& c : kLineCases) {
    SCOPED_TRACE(c.what);
    auto keys = ReadRegFile(WriteRegFile({{kKey, false, {c.value}}}));
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].path, kKey);
    ASSERT_EQ(keys[0].values.size(), 1u);
    EXPECT_EQ(keys[0].values[0].name, c.value.name);
    ExpectSameValue(keys[0].values[0].value, c.value.value);
  }
}

// A key without values still gets its line and a blank line, and a deleted key is written as
// [-path].
TEST(RegFileTest, WritesKeysInOrderWithABlankLineAfterEach) {
  std::string written =
      WriteRegFile({{kKey, false, {{"A", DwordValue(1)}, {"B", StringValue("b")}}},
                    {std::string(kKey) + "\\Empty", false, {}},
                    {std::string(kKey) + "\\Old", true, {}}});
  EXPECT_EQ(written, Utf16File(u"Windows Registry Editor Version 5.00\r\n"
                               u"\r\n"
                               u"[HKEY_CURRENT_USER\\Software\\Quennick]\r\n"
                               u"\"A\"=dword:00000001\r\n"
                               u"\"B\"=\"b\"\r\n"
                               u"\r\n"
                               u"[HKEY_CURRENT_USER\\Software\\Quennick\\Empty]\r\n"
                               u"\r\n"
                               u"[-HKEY_CURRENT_USER\\Software\\Quennick\\Old]\r\n"
                               u"\r\n"));
}

// Key paths, value names and the text of string types become UTF-16. A byte that is no UTF-8 in
// any of them throws RegFileError, where the conversion alone would replace it.
TEST(RegFileTest, RefusesToWriteWhatIsNotUtf8) {
  const std::string bad = "caf\xE9";
  const std::vector<RegFileKey> cases[] = {
      {{kKey + std::string("\\") + bad, false, {}}},
      {{kKey, false, {{bad, DwordValue(1)}}}},
      {{kKey, false, {{"S", StringValue(bad)}}}},
      {{kKey, false, {{"E", StringValue(bad, kRegExpandSz)}}}},
  };
  for (const auto& keys : cases) EXPECT_THROW(WriteRegFile(keys), RegFileError);
  // Binary data are bytes, whatever they are.
  EXPECT_NO_THROW(WriteRegFile({{kKey, false, {{"B", Value(kRegBinary, Bytes(bad))}}}}));
}

// A file, and the keys and values read from it.
struct ReadCase {
  const char* what;
  std::string file;
  std::vector<RegFileKey> keys;
};

// The reader takes more than the writer gives: UTF-8 with or without a byte-order mark, LF ends,
// comments after spaces, white space and upper case around the data, one-digit bytes such as 1,
// dwords under eight digits, and a continuation indented by a tab. REGEDIT4 reads hex(2) bytes as
// 8-bit text, so 41,42,00 is AB. A key line keeps brackets inside the path, and a quoted name may
// hold = and brackets.
TEST(RegFileTest, ReadsTheFormsOtherWritersUse) {
  const ReadCase cases[] = {
      {"version 5 in UTF-8, LF line ends, comments and blank lines",
       "Windows Registry Editor Version 5.00\n; a comment\n\n[HKEY_CURRENT_USER\\A]\n"
       "\"S\"=\"x\"\n\n  ; another\n@=hex(2):41,00,00,00\n",
       {{"HKEY_CURRENT_USER\\A",
         false,
         {{"S", StringValue("x")}, {"", StringValue("A", kRegExpandSz)}}}}},
      {"UTF-8 with a byte-order mark",
       "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n[HKCU\\A]\r\n\"日本\"=\"日本\"\r\n",
       {{"HKCU\\A", false, {{"日本", StringValue("日本")}}}}},
      {"REGEDIT4: text of the string types as 8-bit",
       "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"E\"=hex(2):41,42,00\r\n",
       {{"HKEY_CURRENT_USER\\A", false, {{"E", StringValue("AB", kRegExpandSz)}}}}},
      {"white space around = and the bytes, upper-case digits and prefixes, a continuation",
       "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"B\" = HEX:0A , Ff,\\\n\t  1\n\"D\"=DWORD:Ab\n",
       {{"HKEY_CURRENT_USER\\A",
         false,
         {{"B", Value(kRegBinary, {0x0a, 0xff, 0x01})}, {"D", DwordValue(0xab)}}}}},
      {"deletions and a name with brackets and =",
       "REGEDIT4\n[-HKEY_CURRENT_USER\\Old]\n[HKEY_CURRENT_USER\\A [1]]\n\"a=[b]\"=-\n",
       {{"HKEY_CURRENT_USER\\Old", true, {}},
        {"HKEY_CURRENT_USER\\A [1]", false, {{"a=[b]", std::nullopt}}}}},
      {"an unknown escape keeps its backslash",
       "REGEDIT4\n[K]\n\"P\"=\"C:\\temp\"\n",
       {{"K", false, {{"P", StringValue("C:\\temp")}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto keys = ReadRegFile(c.file);
    // Sizes are asserted first, so the indexing below stays in range.
    ASSERT_EQ(keys.size(), c.keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
      EXPECT_EQ(keys[k].path, c.keys[k].path);
      EXPECT_EQ(keys[k].deleted, c.keys[k].deleted);
      ASSERT_EQ(keys[k].values.size(), c.keys[k].values.size());
      for (size_t v = 0; v < keys[k].values.size(); ++v) {
        EXPECT_EQ(keys[k].values[v].name, c.keys[k].values[v].name);
        ExpectSameValue(keys[k].values[v].value, c.keys[k].values[v].value);
      }
    }
  }
}

// A faulty file and the line the reader names (0: the file as a whole).
struct FaultCase {
  const char* what;
  std::string file;
  size_t line;
};

// Lines count from 1. An empty file faults at 1 for its missing header, and a value after a blank
// line faults at 3. A fault inside a continued value names the line the value starts on, and text
// that fails to decode as a whole names 0. The cases also pin limits: at most eight dword digits,
// one or two digits per byte, no empty byte, and a final comma only before a backslash. In version
// 5, string-type bytes must be whole UTF-16 without a lone surrogate.
TEST(RegFileTest, NamesTheLineOfEachFault) {
  const std::string v5 = "Windows Registry Editor Version 5.00\n";
  const FaultCase cases[] = {
      {"no header", "[HKEY_CURRENT_USER\\A]\n", 1},
      {"another header", "Windows Registry Editor Version 6.00\n", 1},
      {"empty file", "", 1},
      {"a value before the first key", v5 + "\n\"a\"=\"b\"\n", 3},
      {"a value below a deleted key", v5 + "[-K]\n\"a\"=\"b\"\n", 3},
      {"a line that is neither", v5 + "[K]\nhello\n", 3},
      {"a key without ]", v5 + "[K\n", 2},
      {"a key without a name", v5 + "[-]\n", 2},
      {"an open name", v5 + "[K]\n\"a=1\n", 3},
      {"no = after the name", v5 + "[K]\n\"a\" \"b\"\n", 3},
      {"an open string", v5 + "[K]\n\"a\"=\"b\n", 3},
      {"more after the string", v5 + "[K]\n\"a\"=\"b\" c\n", 3},
      {"an unknown form", v5 + "[K]\n\"a\"=qword:1\n", 3},
      {"nine digits of dword", v5 + "[K]\n\"a\"=dword:123456789\n", 3},
      {"dword without digits", v5 + "[K]\n\"a\"=dword:\n", 3},
      {"not a hex byte", v5 + "[K]\n\"a\"=hex:0g\n", 3},
      {"three digits", v5 + "[K]\n\"a\"=hex:123\n", 3},
      {"an empty byte", v5 + "[K]\n\"a\"=hex:01,,02\n", 3},
      {"a comma at the end", v5 + "[K]\n\"a\"=hex:01,\n", 3},
      {"hex( without ):", v5 + "[K]\n\"a\"=hex(7:00\n", 3},
      {"a fault on a continued line names the value's line", v5 + "[K]\n\"a\"=hex:01,\\\n  zz\n",
       3},
      {"a continuation at the end of the file", v5 + "[K]\n\"a\"=hex:01,\\", 3},
      {"UTF-16 text of odd length", v5 + "[K]\n\"a\"=hex(2):41,00,00\n", 3},
      {"a lone surrogate in a string type", v5 + "[K]\n\"a\"=hex(1):00,d8,00,00\n", 3},
      {"not UTF-8", "REGEDIT4\n[K]\n\"a\"=\"caf\xE9\"\n", 0},
      {"not UTF-16", Utf16File(u"REGEDIT4\r\n") + std::string("\x00\xDC", 2), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ReadRegFile(c.file);
      // Reached only when nothing was thrown; the loop then goes on to the next case.
      ADD_FAILURE() << "read without a fault";
    } catch (const RegFileError& error) {
      // The reason is printed when the line number is wrong.
      EXPECT_EQ(error.line, c.line) << error.reason;
      EXPECT_FALSE(error.reason.empty());
    }
  }
}

}  // namespace
}  // namespace brisander
