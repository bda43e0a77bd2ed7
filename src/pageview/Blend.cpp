/*
 * Chooses, once per process, the fastest byte-blend loop this processor runs, and lists every form
 * it runs so that they can be compared. The SSE2 and AVX2 forms widen 16 or 32 bytes into 16-bit
 * lanes, multiply and add, shift back by 8 and pack. They hand the leftover tail to the plain
 * loop, so counts need not be multiples of the vector width.
 */
#include "pageview/Blend.h"

#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
// Defined only for GCC-style compilers on x86, since the target attributes and
// __builtin_cpu_supports below need both.
#define BRISANDER_X86_BLEND 1
#include <immintrin.h>
#endif

namespace brisander {
namespace {

void BlendPlain(const uint8_t* from, const uint8_t* to, uint8_t* out, std::size_t count,
                uint32_t weight) {
  // Example: weight 64 gives keep 192; from 200 and to 40 give (38400 + 2560) >> 8 = 160. Weight 0
  // returns from exactly and weight 256 returns to exactly.
  const uint32_t keep = 256 - weight;
  for (std::size_t i = 0; i < count; ++i)
    out[i] = static_cast<uint8_t>((from[i] * keep + to[i] * weight) >> 8);
}

#ifdef BRISANDER_X86_BLEND
// Bytes widened to 16 bits: the sum of the two products is at most 255 * 256,
// which fits, so the vector forms compute exactly what the plain loop does.
__attribute__((target("sse2"))) void BlendSse2(const uint8_t* from, const uint8_t* to, uint8_t* out,
                                               std::size_t count, uint32_t weight) {
  // For weight 0..256 both factors fit a short.
  const __m128i keep = _mm_set1_epi16(static_cast<short>(256 - weight));
  const __m128i mix = _mm_set1_epi16(static_cast<short>(weight));
  const __m128i zero = _mm_setzero_si128();
  std::size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
    const __m128i low =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), keep),
                                     _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), mix)),
                       8);
    const __m128i high =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), keep),
                                     _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), mix)),
                       8);
    // After the shift each lane is at most 255, so the saturating pack never clips.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
  }
  // The tail under 16 bytes: count 40 runs the vector loop twice (i = 32), and the plain loop does
  // the last 8.
  BlendPlain(from + i, to + i, out + i, count - i, weight);
}

__attribute__((target("avx2"))) void BlendAvx2(const uint8_t* from, const uint8_t* to, uint8_t* out,
                                               std::size_t count, uint32_t weight) {
  const __m256i keep = _mm256_set1_epi16(static_cast<short>(256 - weight));
  const __m256i mix = _mm256_set1_epi16(static_cast<short>(weight));
  const __m256i zero = _mm256_setzero_si256();
  std::size_t i = 0;
  // Unpacking and packing both work within 128-bit lanes, so the bytes
  // come back in their order.
  for (; i + 32 <= count; i += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + i));
    const __m256i low =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), keep),
                                           _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), mix)),
                          8);
    const __m256i high =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), keep),
                                           _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), mix)),
                          8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(low, high));
  }
  // Count 40 does one 32-byte step and 8 plain bytes; a count under 32 is all plain.
  BlendPlain(from + i, to + i, out + i, count - i, weight);
}
#endif

BlendFunction FastestBlend() {
#ifdef BRISANDER_X86_BLEND
  // AVX2 is asked first, as it does twice the bytes per step.
  if (__builtin_cpu_supports("avx2")) return BlendAvx2;
  if (__builtin_cpu_supports("sse2")) return BlendSse2;
#endif
  return BlendPlain;
}

}  // namespace

void BlendBytes(const uint8_t* from, const uint8_t* to, uint8_t* out, std::size_t count,
                uint32_t weight) {
  // Initialised on the first call only; later calls reuse the choice without asking the processor
  // again.
  static const BlendFunction fastest = FastestBlend();
  fastest(from, to, out, count, weight);
}

std::vector<BlendForm> AvailableBlendForms() {
  // The plain loop always comes first, so entry 0 is the reference the others can be checked
  // against.
  std::vector<BlendForm> forms{{"plain", BlendPlain}};
#ifdef BRISANDER_X86_BLEND
  if (__builtin_cpu_supports("sse2")) forms.push_back({"SSE2", BlendSse2});
  if (__builtin_cpu_supports("avx2")) forms.push_back({"AVX2", BlendAvx2});
#endif
  return forms;
}

}  // namespace brisander
