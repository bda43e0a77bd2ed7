// Text between the program's UTF-8 and Windows' UTF-16: exact both ways for
// every sequence of UTF-16 units, and bytes that are no UTF-8 replaced.

#include <gtest/gtest.h>

#include <string>

#include "base/Utf16.h"

namespace brisander {
namespace {

// Each case runs both ways, so the UTF-8 side must be exactly what converting the UTF-16 side
// gives. A lone surrogate becomes the three bytes shown and comes back as the same unit. A low
// unit before a high one stays two lone units and is not joined into a pair.
TEST(Utf16, ConvertsTextOfEveryLengthOfSequenceBothWays) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  };
  // The NUL case passes lengths, since a bare literal would end both strings at the NUL.
  const Case cases[] = {
      {"empty", "", u""},
      {"ASCII with a NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"two-byte letters", "Łódź ü ß", u"Łódź ü ß"},
      {"three-byte letters", "日本の音", u"日本の音"},
      {"four bytes, a surrogate pair", "\U0001F600", u"\U0001F600"},
      {"a high surrogate alone", "a\xED\xA0\x80z", std::u16string{u'a', 0xD800, u'z'}},
      {"a low surrogate alone", "\xED\xB0\x80", std::u16string{0xDC00}},
      {"a low before a high surrogate", "\xED\xB0\x80\xED\xA0\x80",
       std::u16string{0xDC00, 0xD800}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16);
    EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8);
  }
}

// Checked one way only. Each byte that cannot start or continue a valid sequence gets its own
// U+FFFD: the cut-short E6 97 gives two, and the four bytes beyond U+10FFFF give four.
TEST(Utf16, ReplacesEachByteThatIsNoUtf8) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string expected;
  };
  const Case cases[] = {
      {"a Latin-1 byte", "M\xFC" "ller", u"M\uFFFDller"},
      {"a lead byte at the end", "ab\xE6", u"ab\uFFFD"},
      {"a lead byte cut short", "\xE6\x97" "x", u"\uFFFD\uFFFDx"},
      {"a lone continuation byte", "\x80", u"\uFFFD"},
      {"an overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf16FromUtf8(c.bytes), c.expected);
  }
}

}  // namespace
}  // namespace brisander
