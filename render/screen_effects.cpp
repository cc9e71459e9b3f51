// The game mode's per-frame overlays: the game-grade notice, the battle-map team
// score and the screen wave on the finished back buffer.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "render/3d_device.h"
#include "render/math/trig_table.h"
#include "render/render_seams.h"
#include "render/renderer.h"
#include "render/screen_quad.h"
#include "render/tex_mgr.h"

// Waves left to play; DrawScreenEffects draws the wave while this is above 0. Modes other than 2
// take one off after each full run of the band, while mode 2 leaves the count as it is.
int32_t g_screenWaveCount = 0;
// 2 sways every row along a sine, 0 repeats single rows in bands, and other values tear the rows
// between the band lines sideways.
uint8_t g_screenWaveMode = 0;
// Carried from frame to frame. Mode 2 counts it in degrees; the other modes step it through 2, 4
// and so on to 16.
int16_t g_screenWavePhase = 0;
// Either score below 0 hides the whole display, so both must be set before anything shows.
int32_t g_teamScoreA = -1;
int32_t g_teamScoreB = -1;

namespace {

// "유저인터페이스\T_GameGrade.tga", "effect\사자(A).bmp", "effect\독수리(B).bmp",
// "이팩트\RankFont.act" / ".spr", in the code page of the data files.
constexpr const char kGradeNoticeTexture[] =
    "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\T_GameGrade.tga";
constexpr const char kTeamATexture[] = "effect\\\xBB\xE7\xC0\xDA(A).bmp";
constexpr const char kTeamBTexture[] = "effect\\\xB5\xB6\xBC\xF6\xB8\xAE(B).bmp";
constexpr const char kRankFontAct[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\RankFont.act";
constexpr const char kRankFontSpr[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\RankFont.spr";

constexpr float kOverlayRhw = 0.0999f;
constexpr int32_t kGradeNoticeMaxAlpha = 220;

// A phase step of the sine wave: a result above 359 comes back by 353, not 360.
int WavePhaseStep(int phase, int step) {
    phase += step;
    return phase > 359 ? phase - 353 : phase;
}

// The remainder keeps the sign of the phase, so a negative one is lifted into the table's range:
// -10 reads entry 350.
float SinOfPhase(int phase) {
    int deg = phase % 360;
    if (deg < 0) deg += 360;
    return g_sinTable[deg];
}

// An overlay quad of the whole texture, as the modes draw theirs.
void DrawOverlayTexture(const char* name, int left, int top, int right, int bottom, uint32_t colour) {
    DrawScreenTexture(left, top, right, bottom, 0.0f, kOverlayRhw, colour, g_texMgr.GetTexture(name, 0), 0.0f, 0.0f,
                      1.0f, 1.0f);
}

// Without a sprite callback in the seam the digit is silently left out.
void DrawDigit(int digit, int x, int y) {
    const auto& draw = GetRenderResourceSeam().drawSprite;
    if (draw)
        draw(static_cast<float>(x), static_cast<float>(y), kRankFontAct, kRankFontSpr, digit, 0, 1.0f, 0.0f,
             0xFFFFFFFFu);
}

}  // namespace

void CRenderer::DrawScreenEffects() {
    const RenderSessionSeam& session = GetRenderSessionSeam();
    if (g_serviceType == ServiceType::Korea) DrawGameGradeNotice();
    // An unset callback counts as "no", so neither the score nor the wave needs the session to be
    // wired up.
    if (session.isBattleMap && session.isBattleMap() == 1) DrawTeamScore();
    if (session.isEffectOn && session.isEffectOn() && g_screenWaveCount > 0) DrawScreenWave();
}

void CRenderer::DrawTeamScore() {
    if (g_teamScoreA < 0 || g_teamScoreB < 0) return;
    const int w = m_width;
    DrawOverlayTexture(kTeamATexture, w - 280, 26, w - 232, 74, 0xCDFFFFFFu);
    DrawOverlayTexture(kTeamBTexture, w - 280, 84, w - 232, 132, 0xCDFFFFFFu);
    // There is room for two digits, so a score of 123 shows as 23.
    const int a = g_teamScoreA % 100, b = g_teamScoreB % 100;
    // One two-digit score moves both ones columns right by 32, which keeps the two rows aligned.
    // With w = 800 the ones stand at 593, or at 625 with the tens at 593.
    const int shift = (a >= 10 || b >= 10) ? 32 : 0;
    const int onesX = w - 207 + shift;
    // The heights 50 and 108 are the middles of the two icons, which span 26 to 74 and 84 to 132.
    for (const auto& [score, y] : {std::pair{a, 50}, std::pair{b, 108}}) {
        DrawDigit(score % 10, onesX, y);
        if (score >= 10) DrawDigit(score / 10, onesX - 32, y);
    }
}

void CRenderer::DrawGameGradeNotice() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    DrawGameGradeNotice(local);
}

// Runs once per frame as a small state machine: phase 0 is hidden, 1 fades in and holds, 2 fades
// out. The alpha moves by one per call, so the speed of the fade follows the frame rate.
void CRenderer::DrawGameGradeNotice(const std::tm& localTime) {
    if (localTime.tm_min == 0) {
        // The notice starts only if a frame falls within the first second of the hour. The phase
        // test keeps later frames of that second from resetting the alpha.
        if (localTime.tm_sec == 0 && m_gradeNoticePhase == 0) {
            m_gradeNoticePhase = 1;
            m_gradeNoticeAlpha = 0;
        } else if (localTime.tm_sec >= 10 && m_gradeNoticePhase == 1) {
            m_gradeNoticePhase = 2;
        }
    }
    if (m_gradeNoticePhase == 1) {
        if (m_gradeNoticeAlpha < kGradeNoticeMaxAlpha) ++m_gradeNoticeAlpha;
    } else if (m_gradeNoticePhase == 2) {
        --m_gradeNoticeAlpha;
        // The frame that brings the alpha to 0 also ends the notice, and the test below then skips
        // the draw.
        if (m_gradeNoticeAlpha < 1) m_gradeNoticePhase = 0;
    }
    if (m_gradeNoticePhase == 0) return;
    const int w = m_width;
    // The alpha fills the top byte over white: 220 gives 0xDCFFFFFF.
    const uint32_t colour = static_cast<uint32_t>(m_gradeNoticeAlpha) << 24 | 0xFFFFFFu;
    DrawOverlayTexture(kGradeNoticeTexture, w - 343, 45, w - 140, 160, colour);
}

void CRenderer::DrawScreenWave() {
    if (!LockRenderTarget()) return;
    // The smaller of the device and target sizes is used, so no row or column outside the locked
    // surface is touched.
    const int w = std::min<int>(g_3dDevice.m_width, static_cast<int>(g_3dDevice.m_renderTarget->Width()));
    const int h = std::min<int>(g_3dDevice.m_height, static_cast<int>(g_3dDevice.m_renderTarget->Height()));
    const size_t bpp = m_lockedBitCount == 32 ? 4 : 2;
    const size_t rowBytes = static_cast<size_t>(w) * bpp;
    // Holds a copy of one row, because memcpy must not be given overlapping ranges when a row is
    // shifted within itself.
    std::vector<uint8_t> scratch(rowBytes);
    auto row = [&](int y) { return m_lockedBits + static_cast<size_t>(y) * m_lockedPitch; };

    if (g_screenWaveMode == 2) {
        // The starting angle moves by 7 per frame and by 2 per row below, so the curve travels
        // over the screen.
        g_screenWavePhase = static_cast<int16_t>(WavePhaseStep(g_screenWavePhase, 7));
        int phase = g_screenWavePhase;
        for (int y = h - 1; y >= 0; --y) {
            // The sway reaches one hundredth of the width: at w = 800 a sine of 0.5 shifts by 4
            // pixels and the peak by 8.
            const int offset = static_cast<int>(SinOfPhase(phase) * static_cast<float>(w) * 0.01f);
            // Shifts wider than the row leave it as it is.
            const size_t shift = static_cast<size_t>(offset < 0 ? -offset : offset) * bpp;
            if (offset != 0 && shift < rowBytes && !(offset < 0 && y == 0)) {
                uint8_t* r = row(y);
                // The pixels at the edge the row moves away from are not overwritten and keep
                // their old content.
                std::memcpy(scratch.data(), r, rowBytes);
                if (offset > 0)
                    std::memcpy(r + shift, scratch.data(), rowBytes - shift);
                else
                    std::memcpy(r, scratch.data() + shift, rowBytes - shift);
            }
            phase = WavePhaseStep(phase, 2);
        }
    } else {
        int p = g_screenWavePhase < 2 ? 2 : g_screenWavePhase;
        // The band height grows from 2 to 10 and shrinks again: a p of 12 gives 8 and a p of 16
        // gives 4.
        const int band = p > 10 ? 20 - p : p;
        // Rows below the lowest band line have no sampled row yet, so they start from the bottom
        // one.
        if (h > 0) std::memcpy(scratch.data(), row(h - 1), rowBytes);
        for (int y = h - 1; y >= 0; --y) {
            uint8_t* r = row(y);
            // Going upwards, each multiple of band is sampled and the rows above it use that copy.
            // With band 4, rows 7, 6 and 5 take row 8. Testing band first avoids a division by
            // zero.
            if (band > 0 && y % band == 0) {
                std::memcpy(scratch.data(), r, rowBytes);
            } else if (g_screenWaveMode == 0) {
                std::memcpy(r, scratch.data(), rowBytes);
            } else {
                // The tear is counted in 16-bit pixels whatever the screen depth.
                const size_t shift = static_cast<size_t>(std::rand() % 8) * 8 * 2;
                // The tear is 0 to 112 bytes in steps of 16; the part left of it keeps the row's
                // own pixels.
                if (shift < rowBytes) std::memcpy(r + shift, scratch.data(), rowBytes - shift);
            }
        }
        p += 2;
        // One wave is the eight frames from p = 2 to p = 16.
        if (p > 16) {
            p = 2;
            if (g_screenWaveCount > 0) --g_screenWaveCount;
        }
        g_screenWavePhase = static_cast<int16_t>(p);
    }
    UnlockRenderTarget();
}
