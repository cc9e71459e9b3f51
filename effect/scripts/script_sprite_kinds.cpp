// The sprite effect scripts: one act/sprite animation of the effect or monster folders
// launched as a sprite primitive by kind, and the rocket-punch volleys that fly to the
// target with the action the camera sees them from.
#include <string>

#include "effect/scripts/script_steps.h"
#include "world/view.h"

using namespace script;

namespace {

void SetStem(CEffectPrim& p, const char* stem) {
    p.SetSprite((std::string(stem) + ".spr").c_str());
    p.SetAct((std::string(stem) + ".act").c_str());
}

void Colour(CEffectPrim& p, int red, int green, int blue) {
    p.m_red = red;
    p.m_green = green;
    p.m_blue = blue;
}

// At the listener, or at the effect relative to the player.
void Sound(const CScriptedEffect& e, const char* file, bool atListener) {
    if (atListener)
        PlayWave(file, 0, 0, 0, 250, 40, 1.0f);
    else
        SoundAtEffect(e, file);
}

// Actions by the camera-relative quarter (0..89, 90..179, 180..269, 270..359) the
// effect is seen from, looking from its target.
constexpr int kSetA[4] = {0, 3, 2, 1};
constexpr int kSetB[4] = {0, 6, 4, 2};

int ActionByDirection(const CScriptedEffect& e, const int (&set)[4]) {
    const CView* view = actor::View();
    const int yaw = view ? static_cast<int>(view->m_yaw) : 0;
    int a = static_cast<int16_t>(yaw + FromTarget(e)) % 360;
    if (a < 0) a += 360;
    return set[a / 90];
}

// The rocket punches of 806 and 935 on frames 0, 2, 4 and 6.
void RocketPunch(CScriptedEffect& e, bool green) {
    const int f = e.m_frame;
    if (f != 0 && f != 2 && f != 4 && f != 6) return;
    CEffectPrim* p = e.LaunchEffectPrim(5, 0, 0, 0);
    e.m_curPrim = p;
    if (!p) return;
    if (green) p->m_renderFlags = 5;
    p->m_duration = 20;
    p->m_flags |= 0x100;
    p->m_masterOffset = vector3d{0, -15.0f, 0};
    p->FaceToward(e.m_offset.x, e.m_offset.z);
    p->m_angle = -p->m_roty;
    p->m_speed = -(p->GetDistance(e.m_offset.x, e.m_offset.z) / static_cast<float>(p->m_duration));
    p->m_matrix.MakeRotationY(DegToRadTable(static_cast<int>(p->m_angle)));
    p->m_scale = 1.0f;
    p->m_frameDelay = 1;
    if (f == 0) p->m_flags |= 0x200;
    if (!green && f != 0) p->m_alpha = static_cast<float>(80 - 10 * f);
    // "이팩트\남_로켓트펀치"
    SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB3\xB2_\xB7\xCE\xC4\xCF\xC6\xAE\xC6\xDD\xC4\xA1");
    if (green) {
        Colour(*p, 105, 255, 105);
        p->m_alpha = static_cast<float>(200 - 40 * f);
    }
    p->SetAction(ActionByDirection(e, kSetB), 16, 1);
    InitSprites(*p);
}

}  // namespace

void CScriptedEffect::ScriptEffect570(int kind) {
    Follow(*this);
    if (m_frame == kEndlessRestartFrame) m_frame = 0;
    const int k = static_cast<int8_t>(kind & 0xFF);
    if (m_frame != (k == 30 ? 30 : 0)) return;
    CEffectPrim* p = LaunchEffectPrim(5, 0, 0, 0);
    m_curPrim = p;
    if (!p) return;
    p->m_duration = m_duration;
    p->m_masterOffset.y = 0;
    p->m_renderFlags |= 0x200;
    p->m_flags |= 0x200;
    p->m_frameDelay = 2;
    p->m_loop = 0;
    p->m_alphaSpeed = 0;
    switch (k) {
    case 0:  // effect 570, "이팩트\캐슬링"
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC4\xB3\xBD\xBD\xB8\xB5");
        break;
    case 1:  // effect 571, "이팩트\블러드러스트"
        Sound(*this, "effect\\h_blood_lust.wav", false);
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBA\xED\xB7\xAF\xB5\xE5\xB7\xAF\xBD\xBA\xC6\xAE");
        break;
    case 2:  // effect 576, "이팩트\item_thunder"
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\item_thunder");
        break;
    case 3:  // effect 577, "이팩트\item_cloud"
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\item_cloud");
        break;
    case 4:  // effect 578, "이팩트\item_curse"
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\item_curse");
        break;
    case 5:  // effect 579, "이팩트\item_zzz"
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\item_zzz");
        break;
    case 6:  // effect 580, "이팩트\item_rain"
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\item_rain");
        break;
    case 7:  // effect 583, "이팩트\m_ef01"
        Sound(*this, "effect\\ef_firehit.wav", false);
        p->m_frameDelay = 3;
        p->m_flags = 0;
        p->m_alpha = 220;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\m_ef01");
        break;
    case 8:  // effect 584, "이팩트\m_ef02"
        p->m_frameDelay = 4;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\m_ef02");
        p->SetAction(ActionByDirection(*this, kSetA), 16, 1);
        break;
    case 9:  // effect 585, "이팩트\m_ef03"
        p->m_frameDelay = 4;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\m_ef03");
        break;
    case 10:  // effect 586, "이팩트\m_ef04"
        p->m_frameDelay = 4;
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\m_ef04");
        break;
    case 11:  // effect 587, "이팩트\m_ef05"
        p->m_frameDelay = 4;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\m_ef05");
        break;
    case 12:  // effect 588, "이팩트\m_ef06"
        p->m_frameDelay = 4;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\m_ef06");
        break;
    case 13:  // effect 589, "이팩트\m_ef07"
        p->m_frameDelay = 4;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\m_ef07");
        break;
    case 14:  // effect 612, "이팩트\합격_"
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC7\xD5\xB0\xDD_");
        break;
    case 15:  // effect 630, "이팩트\그림자베기"
        p->m_frameDelay = 4;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB1\xD7\xB8\xB2\xC0\xDA\xBA\xA3\xB1\xE2");
        p->SetAction(std::rand() % 2 == 0 ? 4 : 0, 16, 1);
        break;
    case 16:  // effect 631, "이팩트\다다미"
        p->m_masterOffset.y = -6.0f;
        p->m_renderFlags = 1;
        p->m_frameDelay = 6;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB4\xD9\xB4\xD9\xB9\xCC");
        p->SetAction(0, 16, 1);
        break;
    case 17:  // effect 632, "이팩트\안개베기"
        p->m_frameDelay = 4;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBE\xC8\xB0\xB3\xBA\xA3\xB1\xE2");
        p->SetAction(std::rand() % 2 == 0 ? 2 : 0, 16, 1);
        break;
    case 18:  // effect 633, "이팩트\일섬"
        p->m_masterOffset.y = -6.0f;
        p->m_frameDelay = 2;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC0\xCF\xBC\xB6");
        p->SetAction(0, 16, 1);
        break;
    case 19:  // effect 634, "이팩트\화염진"
        p->m_masterOffset.y = -1.0f;
        p->m_renderFlags = 1;
        p->m_frameDelay = 3 + R(5);
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC8\xAD\xBF\xB0\xC1\xF8");
        p->SetAction(0, 16, 1);
        break;
    case 20:  // effect 637, "이팩트\데스페라도"
        p->m_frameDelay = 4;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB5\xA5\xBD\xBA\xC6\xE4\xB6\xF3\xB5\xB5");
        p->SetAction(0, 16, 1);
        break;
    case 21:  // effect 638, "이팩트\라이트닝스피어"
        p->m_masterOffset.y = -1.0f;
        p->m_renderFlags = 1;
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB6\xF3\xC0\xCC\xC6\xAE\xB4\xD7\xBD\xBA\xC7\xC7\xBE\xEE");
        p->SetAction(0, 16, 1);
        break;
    case 22:  // effect 639, "이팩트\블라인드스피어"
        p->m_masterOffset.y = -1.0f;
        p->m_renderFlags = 1;
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBA\xED\xB6\xF3\xC0\xCE\xB5\xE5\xBD\xBA\xC7\xC7\xBE\xEE");
        p->SetAction(0, 16, 1);
        break;
    case 23:  // effect 640, "이팩트\포이즌스피어"
        p->m_masterOffset.y = -1.0f;
        p->m_renderFlags = 1;
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xF7\xC0\xCC\xC1\xF0\xBD\xBA\xC7\xC7\xBE\xEE");
        p->SetAction(0, 16, 1);
        break;
    case 24:  // effect 641, "이팩트\프리징스피어"
        p->m_masterOffset.y = -1.0f;
        p->m_renderFlags = 1;
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC7\xC1\xB8\xAE\xC2\xA1\xBD\xBA\xC7\xC7\xBE\xEE");
        p->SetAction(0, 16, 1);
        break;
    case 25:  // effect 642, "이팩트\플레어스피어"
        p->m_masterOffset.y = -1.0f;
        p->m_renderFlags = 1;
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC7\xC3\xB7\xB9\xBE\xEE\xBD\xBA\xC7\xC7\xBE\xEE");
        p->SetAction(0, 16, 1);
        break;
    case 26:  // effect 643, "이팩트\래피드샤워"
        p->m_frameDelay = 4;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB7\xA1\xC7\xC7\xB5\xE5\xBB\xFE\xBF\xF6");
        p->SetAction(0, 16, 1);
        break;
    case 27:  // effect 644, "이팩트\매지컬불릿"
        p->m_frameDelay = 2;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB8\xC5\xC1\xF6\xC4\xC3\xBA\xD2\xB8\xB4");
        p->SetAction(0, 16, 1);
        break;
    case 28:  // effect 645, "이팩트\스프레드"
        p->m_frameDelay = 4;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBD\xBA\xC7\xC1\xB7\xB9\xB5\xE5");
        p->SetAction(ActionByDirection(*this, kSetB), 16, 1);
        break;
    case 29:  // effect 647, "이팩트\트래킹"
        p->m_frameDelay = 2;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xAE\xB7\xA1\xC5\xB7");
        p->SetAction(0, 16, 1);
        break;
    case 30:  // effect 648, "이팩트\트리플액션"
        p->m_frameDelay = 2;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xAE\xB8\xAE\xC7\xC3\xBE\xD7\xBC\xC7");
        p->SetAction(0, 16, 1);
        break;
    case 31:  // effect 666, "이팩트\어스퀘이크"
        p->m_frameDelay = 4;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBE\xEE\xBD\xBA\xC4\xF9\xC0\xCC\xC5\xA9");
        p->SetAction(0, 16, 1);
        break;
    case 32:  // effect 682, "이팩트\폭죽_러브"
        p->m_frameDelay = 4;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xF8\xC1\xD7_\xB7\xAF\xBA\xEA");
        p->SetAction(0, 16, 1);
        Sound(*this, "effect\\itempokjuk.wav", true);
        break;
    case 33:  // effect 683, "이팩트\폭죽_화이트데이"
        p->m_frameDelay = 4;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xF8\xC1\xD7_\xC8\xAD\xC0\xCC\xC6\xAE\xB5\xA5\xC0\xCC");
        p->SetAction(0, 16, 1);
        Sound(*this, "effect\\itempokjuk.wav", true);
        break;
    case 34:  // effect 684, "이팩트\폭죽_발렌타인"
        p->m_frameDelay = 4;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xF8\xC1\xD7_\xB9\xDF\xB7\xBB\xC5\xB8\xC0\xCE");
        p->SetAction(0, 16, 1);
        Sound(*this, "effect\\itempokjuk.wav", true);
        break;
    case 35:  // effect 685, "이팩트\폭죽_생일"
        p->m_frameDelay = 4;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xF8\xC1\xD7_\xBB\xFD\xC0\xCF");
        p->SetAction(0, 16, 1);
        Sound(*this, "effect\\itempokjuk.wav", true);
        break;
    case 36:  // effect 686, "이팩트\폭죽_크리스마스"
        p->m_frameDelay = 4;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xF8\xC1\xD7_\xC5\xA9\xB8\xAE\xBD\xBA\xB8\xB6\xBD\xBA");
        p->SetAction(0, 16, 1);
        Sound(*this, "effect\\itempokjuk.wav", true);
        break;
    case 37:  // effect 707, "이팩트\mobile_ef04"
        p->m_frameDelay = 4;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\mobile_ef04");
        p->SetAction(0, 16, 1);
        break;
    case 38:  // effect 729, "이팩트\mashofa"
        p->m_frameDelay = 4;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\mashofa");
        p->SetAction(0, 16, 1);
        Sound(*this, "effect\\t_\xBF\xA1\xB3\xCA\xC1\xF6\xB9\xE6\xC3\xE2.wav", true);
        break;
    case 39:  // effect 730, "이팩트\soule"
        p->m_frameDelay = 4;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\soule");
        p->SetAction(0, 16, 1);
        Sound(*this, "effect\\\xB8\xC5\xC1\xF7 \xC5\xA9\xB7\xA1\xBD\xAC.wav", true);
        break;
    case 50:  // effect 743, "이팩트\기본트랩"
        p->m_masterOffset.y = -1.0f;
        p->m_renderFlags = 1;
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB1\xE2\xBA\xBB\xC6\xAE\xB7\xA6");
        p->SetAction(0, 16, 1);
        break;
    case 51:  // effect 741, "이팩트\담황색트랩"
        p->m_masterOffset.y = -1.0f;
        p->m_renderFlags = 1;
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB4\xE3\xC8\xB2\xBB\xF6\xC6\xAE\xB7\xA6");
        p->SetAction(0, 16, 1);
        break;
    case 52:  // effect 740, "이팩트\암청색트랩"
        p->m_masterOffset.y = -1.0f;
        p->m_renderFlags = 1;
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBE\xCF\xC3\xBB\xBB\xF6\xC6\xAE\xB7\xA6");
        p->SetAction(0, 16, 1);
        break;
    case 53:  // effect 739, "이팩트\자홍색트랩"
        p->m_masterOffset.y = -1.0f;
        p->m_renderFlags = 1;
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC0\xDA\xC8\xAB\xBB\xF6\xC6\xAE\xB7\xA6");
        p->SetAction(0, 16, 1);
        break;
    case 54:  // effect 742, "이팩트\청록색트랩"
        p->m_masterOffset.y = -1.0f;
        p->m_renderFlags = 1;
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC3\xBB\xB7\xCF\xBB\xF6\xC6\xAE\xB7\xA6");
        p->SetAction(0, 16, 1);
        break;
    case 60:  // effect 797, "몬스터\stapo"
        p->m_frameDelay = 4;
        p->m_masterOffset.y = -8.0f;
        SetStem(*p, "\xB8\xF3\xBD\xBA\xC5\xCD\\stapo");
        p->SetAction(std::rand() % 2 == 0 ? 0 : 7, 16, 1);
        break;
    case 61:  // effect 912, "몬스터\Ancient_tree"
        p->m_masterOffset.y = -1.0f;
        p->m_renderFlags = 5;
        p->m_loop = 1;
        p->m_frameDelay = 8 + R(3);
        p->m_flags = 0;
        p->m_alpha = static_cast<float>(70 + R(71));
        p->m_scale = 0.4f + 0.04f * static_cast<float>(R(11));
        Colour(*p, 85, 255, 85);
        SetStem(*p, "\xB8\xF3\xBD\xBA\xC5\xCD\\Ancient_tree");
        p->SetAction(R(8), 16, 1);
        break;
    case 63:  // effect 919, "몬스터\mavka_bullet"
        p->m_masterOffset.y = -1.0f;
        p->m_renderFlags = 5;
        p->m_loop = 1;
        p->m_frameDelay = 6;
        p->m_flags = 0;
        p->m_alpha = 255;
        p->m_scale = 0.7f;
        Colour(*p, 155, 255, 155);
        SetStem(*p, "\xB8\xF3\xBD\xBA\xC5\xCD\\mavka_bullet");
        p->SetAction(R(8), 16, 1);
        break;
    case 64:  // effect 921, "몬스터\breeze"
        p->m_masterOffset.y = -1.0f;
        p->m_renderFlags = 5;
        p->m_loop = 1;
        p->m_frameDelay = 3;
        p->m_flags = 0;
        p->m_alpha = 205;
        p->m_scale = 2.5f;
        Colour(*p, 155, 155, 155);
        SetStem(*p, "\xB8\xF3\xBD\xBA\xC5\xCD\\breeze");
        p->SetAction(0, 16, 1);
        break;
    case 65:  // effect 921, "몬스터\breeze"
        p->m_masterOffset.y = -1.0f;
        p->m_renderFlags = 5;
        p->m_loop = 1;
        p->m_frameDelay = 2;
        p->m_flags = 0;
        p->m_alpha = 205;
        p->m_scale = 2.5f;
        Colour(*p, 155, 155, 155);
        SetStem(*p, "\xB8\xF3\xBD\xBA\xC5\xCD\\breeze");
        p->SetAction(4, 16, 1);
        break;
    case 70:  // effect 947, "이팩트\거스트"
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB0\xC5\xBD\xBA\xC6\xAE");
        break;
    case 71:  // effect 948, "이팩트\블래스트"
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBA\xED\xB7\xA1\xBD\xBA\xC6\xAE");
        break;
    case 72:  // effect 949, "이팩트\아쿠아플레이"
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBE\xC6\xC4\xED\xBE\xC6\xC7\xC3\xB7\xB9\xC0\xCC");
        break;
    case 73:  // effect 950, "이팩트\업히벌"
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBE\xF7\xC8\xF7\xB9\xFA");
        break;
    case 74:  // effect 951, "이팩트\와일드스톰"
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBF\xCD\xC0\xCF\xB5\xE5\xBD\xBA\xC5\xE8");
        break;
    case 75:  // effect 952, "이팩트\칠리에어"
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC4\xA5\xB8\xAE\xBF\xA1\xBE\xEE");
        break;
    case 76:  // effect 953, "이팩트\커즈드소일"
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC4\xBF\xC1\xEE\xB5\xE5\xBC\xD2\xC0\xCF");
        break;
    case 77:  // effect 954, "이팩트\쿨러"
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC4\xF0\xB7\xAF");
        break;
    case 78:  // effect 955, "이팩트\트로픽"
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xAE\xB7\xCE\xC7\xC8");
        break;
    case 79:  // effect 956, "이팩트\파이로테크닉"
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xC4\xC0\xCC\xB7\xCE\xC5\xD7\xC5\xA9\xB4\xD0");
        break;
    case 80:  // effect 957, "이팩트\페트롤로지"
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xE4\xC6\xAE\xB7\xD1\xB7\xCE\xC1\xF6");
        break;
    case 81:  // effect 958, "이팩트\히터"
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC8\xF7\xC5\xCD");
        break;
    case 82:  // effect 961, "이팩트\silent_brz"
        p->m_frameDelay = 4;
        p->m_loop = 1;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\silent_brz");
        break;
    case 83:  // effect 962, "이팩트\magma_flow"
        p->m_frameDelay = 4;
        p->m_loop = 0;
        SetStem(*p, "\xC0\xCC\xC6\xD1\xC6\xAE\\magma_flow");
        break;
    default: break;  // no other kind is passed
    }
    InitSprites(*p);
}

void CScriptedEffect::ScriptEffect806() { RocketPunch(*this, false); }
void CScriptedEffect::ScriptEffect935() { RocketPunch(*this, true); }
