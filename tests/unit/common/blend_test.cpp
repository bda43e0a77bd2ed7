// The blend's vector forms give exactly the plain loop's bytes.

#include "pageview/Blend.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace brisander {
namespace {

TEST(Blend, PlainLoopWeighsTheTwoBytes) {
  const uint8_t from[] = {255, 0, 200, 17};
  const uint8_t to[] = {0, 255, 100, 17};
  uint8_t out[4];
  AvailableBlendForms().front().function(from, to, out, 4, 64);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 4), (std::vector<uint8_t>{191, 63, 175, 17}));
}

TEST(Blend, EveryFormGivesThePlainLoopsBytes) {
  const std::vector<BlendForm> forms = AvailableBlendForms();
#if defined(__i386__) || defined(__x86_64__)
  // Every processor this runs on here has SSE2 at least.
  ASSERT_GE(forms.size(), 2u);
#endif
  std::mt19937 engine(5);
  std::vector<uint8_t> from(1061), to(1061);
  for (size_t i = 0; i < from.size(); ++i) {
    from[i] = static_cast<uint8_t>(engine());
    to[i] = static_cast<uint8_t>(engine());
  }
  // Extremes side by side, where an overflow would show.
  from[0] = 255, to[0] = 255, from[1] = 0, to[1] = 255, from[2] = 255, to[2] = 0;
  for (const BlendForm& form : forms)
    for (uint32_t weight = 0; weight <= 256; ++weight)
      for (size_t count : {size_t{0}, size_t{1}, size_t{15}, size_t{33}, from.size()}) {
        std::vector<uint8_t> expected(count + 1, 0xA5), got(count + 1, 0xA5);
        forms.front().function(from.data(), to.data(), expected.data(), count, weight);
        form.function(from.data(), to.data(), got.data(), count, weight);
        ASSERT_EQ(got, expected) << form.name << " weight " << weight << " count " << count;
      }
  std::vector<uint8_t> out(from.size());
  BlendBytes(from.data(), to.data(), out.data(), out.size(), 256);
  EXPECT_EQ(out, to);
}

}  // namespace
}  // namespace brisander
