#include "app/file/adler32.h"

#include <zlib.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TOL_ADLER_AVX2 1
#endif

namespace {

constexpr uint32_t kBase = 65521;

#ifdef TOL_ADLER_AVX2
// The largest run of whole 32-byte chunks after which the unreduced sums still fit
// 32 bits, from any reduced start (zlib's bound of 5552 bytes, rounded down).
constexpr size_t kRun = 5536;

__attribute__((target("avx2"))) uint32_t LaneTotal(__m256i x) {
    __m128i s = _mm_add_epi32(_mm256_castsi256_si128(x), _mm256_extracti128_si256(x, 1));
    s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0x4E));
    s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0xB1));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(s));
}

__attribute__((target("avx2"))) uint32_t Adler32Avx2(uint32_t adler, const uint8_t* p, size_t n) {
    uint32_t a = adler & 0xFFFF;
    uint32_t b = adler >> 16;
    const __m256i weights = _mm256_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14,
                                             13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
    const __m256i ones = _mm256_set1_epi16(1);
    const __m256i zero = _mm256_setzero_si256();
    while (n >= 32) {
        const size_t run = (n < kRun ? n : kRun) & ~static_cast<size_t>(31);
        n -= run;
        // Per run: sums of the bytes, the running total of those sums before each
        // chunk (each chunk's bytes count 32 more times in b for every chunk after
        // it) and the byte sums weighted by their distance from the chunk's end.
        __m256i sum = zero, before = zero, weighted = zero;
        for (size_t k = 0; k < run; k += 32) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k));
            before = _mm256_add_epi32(before, sum);
            sum = _mm256_add_epi32(sum, _mm256_sad_epu8(v, zero));
            weighted = _mm256_add_epi32(weighted, _mm256_madd_epi16(_mm256_maddubs_epi16(v, weights), ones));
        }
        p += run;
        // Wrapping 32-bit sums are exact here: the true totals stay below 2^32.
        b += a * static_cast<uint32_t>(run) + 32 * LaneTotal(before) + LaneTotal(weighted);
        a += LaneTotal(sum);
        a %= kBase;
        b %= kBase;
    }
    const uint32_t head = (b << 16) | a;
    return n ? static_cast<uint32_t>(adler32(head, p, static_cast<uInt>(n))) : head;
}
#endif

}  // namespace

uint32_t PakAdler32(uint32_t adler, const uint8_t* data, size_t n) {
#ifdef TOL_ADLER_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return Adler32Avx2(adler, data, n);
#endif
    // zlib takes at most 4 GiB a call.
    while (n > 0) {
        const uInt step = n > 0x40000000 ? 0x40000000u : static_cast<uInt>(n);
        adler = static_cast<uint32_t>(adler32(adler, data, step));
        data += step;
        n -= step;
    }
    return adler;
}
