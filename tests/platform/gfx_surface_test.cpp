// The graphics layer's surfaces over the headless backend: pixel packing, locks,
// blits, colour keys, mip chains, presentation, lost surfaces and the call log.
#include <gtest/gtest.h>

#include <cstring>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/gfx/detail.h"
#include "platform/gfx/gfx.h"
#include "platform/gfx/gfx_null.h"
#include "tests/support/proc_memory.h"

namespace gfx = tol::gfx;
using gfx::Result;

namespace {

int g_window = 0;  // any non-null handle names the window to the headless backend

// Gives each test a fresh display bound to a window, and helpers that make small surfaces and move
// raw pixel values in and out of them through locks.
class GfxSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests steer and inspect the headless backend through gfx::null, which would tell
        // nothing about any other backend.
        ASSERT_EQ(gfx::ActiveBackend(), gfx::BackendKind::Null);
        gfx::null::ResetConfig();
        gfx::null::ClearCalls();
        ASSERT_EQ(gfx::CreateDisplay(nullptr, display), Result::Ok);
        ASSERT_EQ(display->SetCooperativeLevel(&g_window, gfx::SCL_NORMAL), Result::Ok);
    }
    // Runs even after a failed assertion, so failures planted in the global settings do not reach
    // tests outside this fixture.
    void TearDown() override { gfx::null::ResetConfig(); }

    // Makes a system-memory surface in the given format. ASSERT macros cannot be used in a
    // function that returns a value, so a failed creation is reported but the caller still gets
    // the null pointer.
    gfx::SurfacePtr Plain(uint32_t w, uint32_t h, const gfx::PixelFormat& f) {
        gfx::SurfaceDesc d;
        d.flags = gfx::SD_CAPS | gfx::SD_WIDTH | gfx::SD_HEIGHT | gfx::SD_PIXELFORMAT;
        d.caps = gfx::CAPS_OFFSCREENPLAIN | gfx::CAPS_SYSTEMMEMORY;
        d.width = w;
        d.height = h;
        d.pixelFormat = f;
        gfx::SurfacePtr s;
        EXPECT_EQ(display->CreateSurface(d, s), Result::Ok);
        return s;
    }

    // Writes values already packed in the surface's own format, row by row, with no conversion;
    // raw must hold at least width x height of them. A failed lock leaves this helper but not the
    // calling test.
    static void Fill(gfx::Surface& s, const std::vector<uint32_t>& raw) {
        gfx::LockedRect lr;
        ASSERT_EQ(s.Lock(nullptr, gfx::LOCK_WAIT, lr), Result::Ok);
        // Bytes per pixel: 2, 3 or 4 for formats of 16, 24 or 32 bits.
        const uint32_t bpp = s.Format().bitCount / 8;
        // Rows start a pitch apart, not width x bpp, because each may end in padding.
        for (uint32_t y = 0; y < s.Height(); ++y)
            for (uint32_t x = 0; x < s.Width(); ++x)
                gfx::detail::WriteRaw(static_cast<uint8_t*>(lr.bits) + y * lr.pitch + x * bpp, bpp,
                                      raw[y * s.Width() + x]);
        s.Unlock();
    }

    // The counterpart of Fill: returns the packed values row by row with the padding left out, so
    // a test can compare a whole picture with one vector. The bits come back as stored, unused
    // ones included.
    static std::vector<uint32_t> Raw(gfx::Surface& s) {
        gfx::LockedRect lr;
        EXPECT_EQ(s.Lock(nullptr, gfx::LOCK_WAIT | gfx::LOCK_READONLY, lr), Result::Ok);
        const uint32_t bpp = s.Format().bitCount / 8;
        std::vector<uint32_t> out;
        for (uint32_t y = 0; y < s.Height(); ++y)
            for (uint32_t x = 0; x < s.Width(); ++x)
                out.push_back(gfx::detail::ReadRaw(static_cast<uint8_t*>(lr.bits) + y * lr.pitch + x * bpp, bpp));
        s.Unlock();
        return out;
    }

    gfx::DisplayPtr display;
};

TEST(GfxPixelCodec, SixteenBitFormatsSurviveARoundTrip) {
    for (const gfx::PixelFormat& f :
         {gfx::FormatR5G6B5(), gfx::FormatX1R5G5B5(), gfx::FormatA1R5G5B5(), gfx::FormatA4R4G4B4()}) {
        gfx::detail::PixelCodec codec(f);
        // The bits that belong to some channel. In X1R5G5B5 the top bit belongs to none, so
        // packing cannot bring it back, and values such as 0x8000 are skipped for that format.
        const uint32_t used = f.redMask | f.greenMask | f.blueMask | f.alphaMask;
        for (uint32_t raw = 0; raw <= 0xFFFF; ++raw) {
            if (raw & ~used) continue;
            // Asserts instead of expecting, so a broken codec stops at the first bad value and
            // does not print thousands.
            ASSERT_EQ(codec.FromArgb(codec.ToArgb(raw)), raw) << std::hex << raw << " in mask " << used;
        }
    }
}

TEST(GfxPixelCodec, ChannelsWidenToFullBytes) {
    struct Case {
        gfx::PixelFormat format;
        uint32_t raw, argb;
    };
    // Each channel is stretched to the full byte range. Green 1 of 63 in 0x0020 becomes 4, and in
    // 0x8F00 the alpha 8 becomes 0x88 and the red F becomes 0xFF. Formats without alpha come out
    // opaque, while a single alpha bit gives 0x00 or 0xFF.
    const Case cases[] = {
        {gfx::FormatR5G6B5(), 0xFFFF, 0xFFFFFFFF},
        {gfx::FormatR5G6B5(), 0xF800, 0xFFFF0000},
        {gfx::FormatR5G6B5(), 0x0020, 0xFF000400},
        {gfx::FormatX1R5G5B5(), 0x7FFF, 0xFFFFFFFF},
        {gfx::FormatA1R5G5B5(), 0x7C00, 0x00FF0000},
        {gfx::FormatA1R5G5B5(), 0x8000, 0xFF000000},
        {gfx::FormatA4R4G4B4(), 0x8F00, 0x88FF0000},
        {gfx::FormatX8R8G8B8(), 0x00123456, 0xFF123456},
        {gfx::FormatA8R8G8B8(), 0x80123456, 0x80123456},
        {gfx::FormatR8G8B8(), 0x123456, 0xFF123456},
        {gfx::FormatB5G6R5(), 0x001F, 0xFFFF0000},
        // A screen format's unused top byte is not colour.
        {gfx::FormatX8R8G8B8(), 0xAB123456, 0xFF123456},
    };
    for (const Case& c : cases) EXPECT_EQ(gfx::detail::PixelCodec(c.format).ToArgb(c.raw), c.argb) << std::hex << c.raw;
}

TEST(GfxPixelCodec, PackingKeepsOnlyTheFormatsChannels) {
    struct Case {
        gfx::PixelFormat format;
        uint32_t argb, raw;
    };
    // Packing keeps the top bits of a channel: alpha 0x80 is enough to set the single bit of
    // A1R5G5B5. Where the format has no alpha, the bits above the colour come out zero.
    const Case cases[] = {
        {gfx::FormatX8R8G8B8(), 0x80123456, 0x00123456}, {gfx::FormatA8R8G8B8(), 0x80123456, 0x80123456},
        {gfx::FormatR8G8B8(), 0xFF123456, 0x00123456},   {gfx::FormatR5G6B5(), 0xFFFF0000, 0xF800},
        {gfx::FormatA1R5G5B5(), 0x80FFFFFF, 0xFFFF},     {gfx::FormatA4R4G4B4(), 0x88FF0000, 0x8F00},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gfx::detail::PixelCodec(c.format).FromArgb(c.argb), c.raw) << std::hex << c.argb;
}

TEST_F(GfxSurfaceTest, PlainSurfacesTakeTheScreenFormatAndAlignedRows) {
    gfx::SurfaceDesc d;
    // SD_PIXELFORMAT is left out, so the surface falls back to the display's format.
    d.flags = gfx::SD_CAPS | gfx::SD_WIDTH | gfx::SD_HEIGHT;
    d.caps = gfx::CAPS_OFFSCREENPLAIN;
    d.width = 13;
    d.height = 7;
    gfx::SurfacePtr s;
    ASSERT_EQ(display->CreateSurface(d, s), Result::Ok);
    gfx::SurfaceDesc got;
    s->GetDesc(got);
    EXPECT_EQ(got.pixelFormat, gfx::FormatX8R8G8B8());
    // 13 pixels of 4 bytes make 52, already a multiple of 4, so no padding is added.
    EXPECT_EQ(got.pitch, 52);

    gfx::SurfacePtr s16 = Plain(3, 1, gfx::FormatR5G6B5());
    s16->GetDesc(got);
    EXPECT_EQ(got.pitch, 8);  // 6 bytes rounded up to 4
}

TEST_F(GfxSurfaceTest, LargePicturesHoldMemoryOnlyWhereWritten) {
    // Screen-sized and pool-sized pictures are made up front; only what is drawn into
    // them may cost memory.
    const struct {
        uint32_t w, h;
        gfx::PixelFormat f;
    } cases[] = {{1024, 768, gfx::FormatX8R8G8B8()}, {256, 256, gfx::FormatA1R5G5B5()}};
    for (const auto& c : cases) {
        gfx::SurfacePtr s = Plain(c.w, c.h, c.f);
        ASSERT_TRUE(s);
        gfx::LockedRect lr;
        ASSERT_EQ(s->Lock(nullptr, gfx::LOCK_WAIT, lr), Result::Ok);
        // The pitch is in bytes, so this is the size of the whole picture: 4096 x 768 for the
        // first case and 512 x 256 for the second.
        const size_t bytes = static_cast<size_t>(lr.pitch) * c.h;
        // Must come before the first access below, since even reading may bring a page into
        // memory. It shows that neither creating nor locking the surface touches its pixels.
        EXPECT_EQ(tol::test::ResidentPages(lr.bits, bytes), 0u) << c.w << "x" << c.h;
        auto* rows = static_cast<uint8_t*>(lr.bits);
        EXPECT_EQ(rows[0], 0);
        EXPECT_EQ(rows[bytes - 1], 0);
        rows[bytes - 1] = 0x5A;  // reads as zero until written, then keeps what was written
        // The test touched just the first and the last byte, so two pages at most may be resident.
        EXPECT_LE(tol::test::ResidentPages(lr.bits, bytes), 2u) << c.w << "x" << c.h;
        s->Unlock();
        // The last byte in memory is the high byte of the last pixel, so 0x5A comes back shifted
        // by 24 bits in the 32-bit format and by 8 in the 16-bit one.
        EXPECT_EQ(Raw(*s).back(), 0x5Au << (c.f.bitCount - 8));
    }
}

TEST_F(GfxSurfaceTest, RefusesSizesNoPictureHas) {
    gfx::SurfaceDesc d;
    d.flags = gfx::SD_CAPS | gfx::SD_WIDTH | gfx::SD_HEIGHT;
    d.caps = gfx::CAPS_OFFSCREENPLAIN;
    gfx::SurfacePtr s;
    d.width = 0;
    d.height = 4;
    EXPECT_EQ(display->CreateSurface(d, s), Result::InvalidArgs);
    d.width = 100000;
    // The height is still 4 here, so the width alone is too large.
    EXPECT_EQ(display->CreateSurface(d, s), Result::InvalidArgs);
    d.width = d.height = 16000;  // 1 GB at 32 bits
    // A different result from the one above: 16000 passes as a side length, and it is the memory
    // needed that is refused.
    EXPECT_EQ(display->CreateSurface(d, s), Result::OutOfVideoMemory);
    d.caps = gfx::CAPS_TEXTURE;
    d.width = 4096;
    d.height = 4;
    EXPECT_EQ(display->CreateSurface(d, s), Result::InvalidArgs);  // above the device's 2048
    // None of the refused calls may leave a surface in the output pointer.
    EXPECT_FALSE(s);
}

TEST_F(GfxSurfaceTest, MipChainHalvesEachLevel) {
    gfx::SurfaceDesc d;
    d.flags = gfx::SD_CAPS | gfx::SD_WIDTH | gfx::SD_HEIGHT | gfx::SD_PIXELFORMAT | gfx::SD_MIPMAPCOUNT;
    d.caps = gfx::CAPS_TEXTURE | gfx::CAPS_MIPMAP | gfx::CAPS_COMPLEX;
    d.width = 64;
    d.height = 16;
    // The count is cut to what the size allows. 64 x 16 gives seven levels down to 1 x 1; once the
    // height reaches 1 it stays there while the width goes on halving.
    d.mipMapCount = 20;  // more than the picture has
    d.pixelFormat = gfx::FormatA1R5G5B5();
    gfx::SurfacePtr top;
    ASSERT_EQ(display->CreateSurface(d, top), Result::Ok);
    std::vector<std::pair<uint32_t, uint32_t>> sizes;
    for (gfx::SurfacePtr l = top; l;) {
        sizes.emplace_back(l->Width(), l->Height());
        // Declared inside the loop so that it starts out null at each level. The last level has
        // nothing attached, next stays null and the walk ends.
        gfx::SurfacePtr next;
        l->GetAttachedSurface(gfx::CAPS_TEXTURE | gfx::CAPS_MIPMAP, next);
        l = next;
    }
    const std::vector<std::pair<uint32_t, uint32_t>> want = {{64, 16}, {32, 8}, {16, 4}, {8, 2},
                                                             {4, 1},   {2, 1},  {1, 1}};
    EXPECT_EQ(sizes, want);
}

TEST_F(GfxSurfaceTest, LocksAreExclusiveAndBounded) {
    gfx::SurfacePtr s = Plain(8, 4, gfx::FormatR5G6B5());
    gfx::LockedRect whole, part;
    // The right edge of 9 is one past the width of 8.
    gfx::Rect outside{4, 2, 9, 4};
    EXPECT_EQ(s->Lock(&outside, 0, part), Result::InvalidRect);
    // A refused lock must not leave the surface locked.
    EXPECT_EQ(s->Unlock(), Result::NotLocked);
    ASSERT_EQ(s->Lock(nullptr, 0, whole), Result::Ok);
    EXPECT_EQ(s->Lock(nullptr, 0, part), Result::SurfaceBusy);
    // A blit needs the pixels too, so it is refused while a lock is held, even a plain colour
    // fill.
    EXPECT_EQ(s->Blt(nullptr, nullptr, nullptr, gfx::BLT_COLORFILL, 1), Result::SurfaceBusy);
    ASSERT_EQ(s->Unlock(), Result::Ok);
    gfx::Rect r{3, 2, 5, 4};
    ASSERT_EQ(s->Lock(&r, 0, part), Result::Ok);
    // A partial lock points at the rectangle's top left pixel: two rows down and three pixels of 2
    // bytes across. With a pitch of 16 that is 38 bytes. Comparing with whole.bits after its
    // unlock relies on the pixels staying at the same address between locks.
    EXPECT_EQ(static_cast<uint8_t*>(part.bits) - static_cast<uint8_t*>(whole.bits), 2 * whole.pitch + 3 * 2);
    s->Unlock();
}

TEST_F(GfxSurfaceTest, BltCopiesStretchesKeysAndConverts) {
    gfx::SurfacePtr src = Plain(2, 2, gfx::FormatR5G6B5());
    Fill(*src, {0xF800, 0x07E0, 0x001F, 0xF81F});
    // The low and high ends are equal, so exactly one colour is keyed.
    const gfx::ColorKey magenta{0xF81F, 0xF81F};
    src->SetColorKey(gfx::CKEY_SRCBLT, &magenta);

    gfx::SurfacePtr dst = Plain(4, 4, gfx::FormatR5G6B5());
    // The fill value is in the surface's own packed format. It marks the background, so pixels the
    // keyed blit skips can be told from copied ones.
    ASSERT_EQ(dst->Blt(nullptr, nullptr, nullptr, gfx::BLT_COLORFILL, 0x1234), Result::Ok);
    ASSERT_EQ(dst->Blt(nullptr, src.get(), nullptr, gfx::BLT_KEYSRC | gfx::BLT_WAIT), Result::Ok);
    // Each source pixel becomes a 2 x 2 block. The bottom right block would be magenta, but that
    // colour is keyed and the fill shows through.
    const std::vector<uint32_t> stretched = {0xF800, 0xF800, 0x07E0, 0x07E0, 0xF800, 0xF800, 0x07E0, 0x07E0,
                                             0x001F, 0x001F, 0x1234, 0x1234, 0x001F, 0x001F, 0x1234, 0x1234};
    EXPECT_EQ(Raw(*dst), stretched);

    // Without the key flag the keyed pixel is copied; into 32 bits it converts.
    gfx::SurfacePtr wide = Plain(2, 2, gfx::FormatX8R8G8B8());
    ASSERT_EQ(wide->Blt(nullptr, src.get(), nullptr, 0), Result::Ok);
    EXPECT_EQ(Raw(*wide), (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF}));

    // One column wider than the 4 x 4 surface. The BltFast below fails for a like reason: a 2 x 2
    // picture placed at (3, 3) would reach 5. Neither is clipped to fit.
    gfx::Rect tooBig{0, 0, 5, 4};
    EXPECT_EQ(dst->Blt(&tooBig, src.get(), nullptr, 0), Result::InvalidRect);
    EXPECT_EQ(dst->BltFast(3, 3, src.get(), nullptr, 0), Result::InvalidRect);
}

// Wide pixels packed into 16 bits go by whole rows in blocks of eight; every pixel
// must come out as the codecs make it one by one, whatever the row's width, where it
// starts, and the tail after the last whole block.
TEST_F(GfxSurfaceTest, BltIntoSixteenBitsPacksEveryPixelAsTheCodecsDo) {
    const gfx::PixelFormat sources[] = {gfx::FormatX8R8G8B8(), gfx::FormatA8R8G8B8(), gfx::FormatR8G8B8()};
    const gfx::PixelFormat targets[] = {gfx::FormatR5G6B5(), gfx::FormatX1R5G5B5(), gfx::FormatA1R5G5B5(),
                                        gfx::FormatA4R4G4B4(), gfx::FormatB5G6R5()};
    // Fixed values placed at the start of each picture, before the generated ones. The smallest
    // case has just two pixels and uses the first two. 0x7FFFFFFF and 0x80000000 lie on either
    // side of the point where a single alpha bit flips.
    const uint32_t edges[] = {0x00000000, 0xFFFFFFFF, 0x80000000, 0x7FFFFFFF, 0x00FFFFFF,
                              0xFF000000, 0x00080408, 0x00F7FBF7, 0x7F808080, 0x01FF00FF};
    struct Span {
        uint32_t width;
        int32_t left;  // where the rectangle starts in both surfaces
    };
    // The widths fall below, on and above multiples of eight: 7 is all tail, 8 is one block, 9 is
    // a block and one pixel, and 17 from column 3 is two blocks and one pixel, starting off the
    // row's edge.
    const Span spans[] = {{1, 0}, {7, 0}, {8, 0}, {9, 0}, {17, 3}, {33, 1}, {16, 5}};
    uint32_t seed = 12345;
    for (const gfx::PixelFormat& from : sources)
        for (const gfx::PixelFormat& into : targets)
            for (const Span& span : spans) {
                // Both surfaces are just wide enough for the span to end at their right edge, for
                // example 3 + 17 = 20.
                const uint32_t width = span.width + static_cast<uint32_t>(span.left), height = 2;
                std::vector<uint32_t> raw(width * height);
                // A 24-bit pixel has no fourth byte to store. For 32-bit sources the top byte is
                // kept even where it is not colour, so the blit has to ignore it by itself.
                const uint32_t used = from.bitCount == 32 ? 0xFFFFFFFFu : 0x00FFFFFFu;
                for (size_t i = 0; i < raw.size(); ++i) {
                    // The sequence starts from a fixed seed and runs on from case to case, so
                    // pictures differ but every run repeats them. Unsigned overflow wraps, as the
                    // language defines.
                    seed = seed * 1664525u + 1013904223u;
                    raw[i] = (i < std::size(edges) ? edges[i] : seed) & used;
                }
                gfx::SurfacePtr src = Plain(width, height, from), dst = Plain(width, height, into);
                Fill(*src, raw);
                ASSERT_EQ(dst->Blt(nullptr, nullptr, nullptr, gfx::BLT_COLORFILL, 0x1234), Result::Ok);
                // The same rectangle serves as source and destination, so nothing is stretched.
                const gfx::Rect r{span.left, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
                ASSERT_EQ(dst->Blt(&r, src.get(), &r, gfx::BLT_WAIT), Result::Ok);
                const gfx::detail::PixelCodec sc(from), dc(into);
                // Starts from the fill value, so columns left of the span are checked too: the
                // blit must not write there.
                std::vector<uint32_t> want(raw.size(), 0x1234);
                for (uint32_t y = 0; y < height; ++y)
                    for (uint32_t x = static_cast<uint32_t>(span.left); x < width; ++x)
                        want[y * width + x] = dc.FromArgb(sc.ToArgb(raw[y * width + x]));
                EXPECT_EQ(Raw(*dst), want)
                    << from.bitCount << "-bit " << std::hex << from.alphaMask << " into " << into.redMask << "/"
                    << into.alphaMask << std::dec << ", width " << span.width << " from " << span.left;
            }
}

TEST_F(GfxSurfaceTest, BltFastSkipsKeyedPixelsOnlyWhenAsked) {
    gfx::SurfacePtr src = Plain(2, 1, gfx::FormatR5G6B5());
    Fill(*src, {0xF81F, 0x0001});
    const gfx::ColorKey magenta{0xF81F, 0xF81F};
    src->SetColorKey(gfx::CKEY_SRCBLT, &magenta);
    gfx::SurfacePtr dst = Plain(4, 1, gfx::FormatR5G6B5());
    // Lands in columns 0 and 1. The keyed pixel is skipped, so column 0 keeps the zero of a new
    // surface.
    ASSERT_EQ(dst->BltFast(0, 0, src.get(), nullptr, gfx::BLTFAST_SRCCOLORKEY | gfx::BLTFAST_WAIT), Result::Ok);
    // The source still has its key set, but without the request to use it the magenta pixel is
    // copied into column 2.
    ASSERT_EQ(dst->BltFast(2, 0, src.get(), nullptr, gfx::BLTFAST_NOCOLORKEY), Result::Ok);
    EXPECT_EQ(Raw(*dst), (std::vector<uint32_t>{0, 1, 0xF81F, 1}));
}

TEST_F(GfxSurfaceTest, BltWithinOneSurfaceReadsTheOldPixels) {
    gfx::SurfacePtr s = Plain(4, 1, gfx::FormatR5G6B5());
    Fill(*s, {1, 2, 3, 4});
    // Moves three pixels one step to the right, so the rectangles overlap. Copying from left to
    // right in place would read pixels already overwritten and give 1, 1, 1, 1.
    gfx::Rect from{0, 0, 3, 1}, to{1, 0, 4, 1};
    ASSERT_EQ(s->Blt(&to, s.get(), &from, 0), Result::Ok);
    EXPECT_EQ(Raw(*s), (std::vector<uint32_t>{1, 1, 2, 3}));
}

TEST_F(GfxSurfaceTest, TexturesKeepChangesForTheirNextUpload) {
    gfx::SurfaceDesc d;
    d.flags = gfx::SD_CAPS | gfx::SD_WIDTH | gfx::SD_HEIGHT | gfx::SD_PIXELFORMAT;
    d.caps = gfx::CAPS_TEXTURE;
    d.width = d.height = 8;
    d.pixelFormat = gfx::FormatA4R4G4B4();
    gfx::SurfacePtr t;
    ASSERT_EQ(display->CreateSurface(d, t), Result::Ok);
    auto& data = t->Data();
    // Takes the place of an upload: the texture counts as clean, so the rectangle checked below
    // comes from the two locks that follow.
    data.dirty = false;
    gfx::Rect r{2, 3, 4, 5};
    gfx::LockedRect lr;
    ASSERT_EQ(t->Lock(&r, 0, lr), Result::Ok);
    t->Unlock();
    gfx::Rect r2{6, 0, 8, 1};
    ASSERT_EQ(t->Lock(&r2, 0, lr), Result::Ok);
    t->Unlock();
    EXPECT_TRUE(data.dirty);
    // The two locked areas are merged into the smallest rectangle holding both: left 2, top 0,
    // right 8, bottom 5. It also covers pixels that neither lock touched.
    EXPECT_EQ(data.dirtyRect, (gfx::Rect{2, 0, 8, 5}));

    // A texture filled on another thread (the model loader does that) only marks it.
    data.dirty = false;
    std::thread loader([&] {
        gfx::LockedRect l;
        ASSERT_EQ(t->Lock(nullptr, gfx::LOCK_WAIT, l), Result::Ok);
        // Two bytes, one pixel of this 16-bit format.
        std::memset(l.bits, 0xFF, 2);
        t->Unlock();
    });
    // The join comes before dirty and the pixels are read, so the loader's writes are finished and
    // visible here.
    loader.join();
    EXPECT_TRUE(data.dirty);
    EXPECT_EQ(gfx::detail::ReadRaw(data.pixels.data(), 2), 0xFFFFu);
}

TEST_F(GfxSurfaceTest, PresentingKeepsThePictureWhenAsked) {
    gfx::SurfaceDesc pd;
    pd.flags = gfx::SD_CAPS;
    pd.caps = gfx::CAPS_PRIMARYSURFACE;
    gfx::SurfacePtr primary;
    ASSERT_EQ(display->CreateSurface(pd, primary), Result::Ok);
    // No size was given; a primary surface takes its size from the display.
    EXPECT_EQ(primary->Width(), 640u);
    gfx::SurfacePtr back = Plain(640, 480, gfx::FormatX8R8G8B8());
    back->Blt(nullptr, nullptr, nullptr, gfx::BLT_COLORFILL, 0x00ABCDEF);

    std::vector<uint32_t> px;
    uint32_t w = 0, h = 0;
    ASSERT_EQ(primary->Blt(nullptr, back.get(), nullptr, gfx::BLT_WAIT), Result::Ok);
    // Keeping is off until asked for, and the picture from the blit just made is not held back for
    // later.
    EXPECT_FALSE(gfx::ReadPresentedPixels(*display, px, w, h));
    gfx::KeepPresentedPixels(*display, true);
    ASSERT_EQ(primary->Blt(nullptr, back.get(), nullptr, gfx::BLT_WAIT), Result::Ok);
    ASSERT_TRUE(gfx::ReadPresentedPixels(*display, px, w, h));
    EXPECT_EQ(w, 640u);
    EXPECT_EQ(h, 480u);
    // The pixels come back as opaque ARGB, though the fill had a zero top byte. The fill is
    // uniform, so any index would do; this one is column 185 of row 19.
    EXPECT_EQ(px[12345], 0xFFABCDEFu);
}

TEST_F(GfxSurfaceTest, LostSurfacesRefuseWorkUntilRestored) {
    gfx::SurfacePtr s = Plain(4, 4, gfx::FormatR5G6B5());
    // A switch in the backend that hits surfaces already made, so s is created first.
    gfx::null::SetAllSurfacesLost(true);
    gfx::LockedRect lr;
    EXPECT_EQ(s->IsLost(), Result::SurfaceLost);
    EXPECT_EQ(s->Lock(nullptr, 0, lr), Result::SurfaceLost);
    EXPECT_EQ(s->Blt(nullptr, nullptr, nullptr, gfx::BLT_COLORFILL, 0), Result::SurfaceLost);
    // One call on the display brings surfaces back; s itself is not restored separately. Its old
    // pixels are not checked.
    ASSERT_EQ(display->RestoreAllSurfaces(), Result::Ok);
    EXPECT_EQ(s->IsLost(), Result::Ok);
    EXPECT_EQ(s->Lock(nullptr, 0, lr), Result::Ok);
    s->Unlock();
}

TEST_F(GfxSurfaceTest, CallsAreRecordedAndCanBeMadeToFail) {
    // Drops what SetUp recorded, so the indexes below start at this test's own first call.
    gfx::null::ClearCalls();
    gfx::SurfacePtr s = Plain(4, 4, gfx::FormatR5G6B5());
    gfx::LockedRect lr;
    s->Lock(nullptr, gfx::LOCK_WAIT, lr);
    s->Unlock();
    // Creation, lock and unlock make one record each. The check is fatal because the lines below
    // index into the list.
    ASSERT_EQ(gfx::null::Calls().size(), 3u);
    EXPECT_STREQ(gfx::null::Calls()[0].op, "Display::CreateSurface");
    // In a lock record a is the surface's id and b the lock flags.
    EXPECT_EQ(gfx::null::Calls()[1].a, s->Id());
    EXPECT_EQ(gfx::null::Calls()[1].b, gfx::LOCK_WAIT);
    EXPECT_EQ(gfx::null::CountCalls("Surface::Unlock"), 1u);

    // Failures are looked up by operation name, and the call returns the planted result. The entry
    // stays in force until the settings are reset.
    gfx::null::GetConfig().failures["Surface::Lock"] = Result::SurfaceBusy;
    EXPECT_EQ(s->Lock(nullptr, 0, lr), Result::SurfaceBusy);
    // The part after the slash narrows the failure to one kind of surface, so the texture created
    // at the end still succeeds.
    gfx::null::GetConfig().failures["Display::CreateSurface/offscreen"] = Result::OutOfVideoMemory;
    gfx::SurfaceDesc d;
    d.flags = gfx::SD_CAPS | gfx::SD_WIDTH | gfx::SD_HEIGHT;
    d.caps = gfx::CAPS_OFFSCREENPLAIN;
    d.width = d.height = 4;
    gfx::SurfacePtr none;
    EXPECT_EQ(display->CreateSurface(d, none), Result::OutOfVideoMemory);
    d.caps = gfx::CAPS_TEXTURE;
    EXPECT_EQ(display->CreateSurface(d, none), Result::Ok);
}

TEST_F(GfxSurfaceTest, PrimaryNeedsTheWindowAndAChainNeedsFullScreen) {
    // A second display that never gets a cooperative level, to show what is refused without a
    // window.
    gfx::DisplayPtr unbound;
    ASSERT_EQ(gfx::CreateDisplay(nullptr, unbound), Result::Ok);
    gfx::SurfaceDesc pd;
    pd.flags = gfx::SD_CAPS | gfx::SD_BACKBUFFERCOUNT;
    pd.caps = gfx::CAPS_PRIMARYSURFACE | gfx::CAPS_3DDEVICE | gfx::CAPS_FLIP | gfx::CAPS_COMPLEX;
    pd.backBufferCount = 1;
    gfx::SurfacePtr s;
    EXPECT_EQ(unbound->CreateSurface(pd, s), Result::Failed);
    // This display has its window, so the refusal has another cause: a flip chain is not allowed
    // at SCL_NORMAL. The same description succeeds below once the display is exclusive and full
    // screen.
    EXPECT_EQ(display->CreateSurface(pd, s), Result::InvalidArgs);

    ASSERT_EQ(display->SetCooperativeLevel(&g_window, gfx::SCL_FULLSCREEN | gfx::SCL_EXCLUSIVE), Result::Ok);
    EXPECT_EQ(display->SetDisplayMode(800, 600, 8, 0, 0), Result::Unsupported);
    // The mode is set before the chain is created, because the buffers take their size and format
    // from it: 800 x 600, and R5G6B5 for 16 bits.
    ASSERT_EQ(display->SetDisplayMode(800, 600, 16, 60, 0), Result::Ok);
    ASSERT_EQ(display->CreateSurface(pd, s), Result::Ok);
    gfx::SurfacePtr back;
    ASSERT_EQ(s->GetAttachedSurface(gfx::CAPS_BACKBUFFER, back), Result::Ok);
    EXPECT_EQ(back->Width(), 800u);
    EXPECT_EQ(back->Format(), gfx::FormatR5G6B5());
    // No target surface is named, so the chain picks the buffer to show by itself.
    EXPECT_EQ(s->Flip(nullptr, gfx::FLIP_WAIT), Result::Ok);
}

}  // namespace
