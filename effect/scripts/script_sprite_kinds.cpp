// The sprite effect scripts: one act/sprite animation of the effect or monster folders
// launched as a sprite primitive by kind, and the rocket-punch volleys that fly to the
// target with the action the camera sees them from.
#include <string>

#include "effect/scripts/script_steps.h"
#include "world/view.h"
#include "platform/text/cp949_literal.h"

using namespace tol::text::literals;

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
    SetStem(*p, "이팩트\\남_로켓트펀치"_cp949);
    if (green) {
        Colour(*p, 105, 255, 105);
        p->m_alpha = static_cast<float>(200 - 40 * f);
    }
    p->SetAction(ActionByDirection(e, kSetB), 16, 1);
    InitSprites(*p);
}

// What an action is chosen by.
enum class Action {
    None,     // the sprite's own
    Fixed,    // a
    ByViewA,  // the camera's quarter, set A
    ByViewB,  // the camera's quarter, set B
    Coin,     // a or b, on a coin of the C library's rand
    Random,   // R(a)
};

// One kind of ScriptEffect570: the sprite stem and what differs from the launch's
// defaults (frame delay 2, no loop, on the master, flags and render flags with 0x200).
// Random draws are made in this order: delay, alpha, scale, action.
struct Timing {
    int frameDelay = 2;
    int delayRandom = 0;  // > 0: R(delayRandom) added
    int loop = 0;
};
struct Place {
    float masterY = 0;
    int renderFlags = -1;  // -1: kept
    bool clearFlags = false;
};
struct Look {
    int alpha = -1;  // -1: kept
    int alphaRandom = 0;
    float scale = 0;  // 0: kept
    float scaleStep = 0;
    int scaleRandom = 0;                // > 0: scaleStep times R(scaleRandom) added
    int red = -1, green = 0, blue = 0;  // red -1: the colour kept
};
struct ActionPick {
    Action by = Action::None;
    int a = 0, b = 0;
};
// At the effect it plays before the sprite is set, at the listener after its action.
struct Cue {
    const char* file = nullptr;
    bool atListener = false;
};
struct SpriteKind {
    int kind = 0;
    const char* stem = nullptr;
    Timing timing = {};
    Place place = {};
    Look look = {};
    ActionPick action = {};
    Cue sound = {};
    int launchFrame = 0;  // the frame it launches on
};

constexpr SpriteKind kSpriteKinds[] = {
    // effect 570, "이팩트\캐슬링"
    {.kind = 0, .stem = "이팩트\\캐슬링"_cp949},
    // effect 571, "이팩트\블러드러스트"
    {.kind = 1, .stem = "이팩트\\블러드러스트"_cp949, .sound = {"effect\\h_blood_lust.wav", false}},
    // effect 576, "이팩트\item_thunder"
    {.kind = 2, .stem = "이팩트\\item_thunder"_cp949},
    // effect 577, "이팩트\item_cloud"
    {.kind = 3, .stem = "이팩트\\item_cloud"_cp949},
    // effect 578, "이팩트\item_curse"
    {.kind = 4, .stem = "이팩트\\item_curse"_cp949},
    // effect 579, "이팩트\item_zzz"
    {.kind = 5, .stem = "이팩트\\item_zzz"_cp949},
    // effect 580, "이팩트\item_rain"
    {.kind = 6, .stem = "이팩트\\item_rain"_cp949},
    // effect 583, "이팩트\m_ef01"
    {.kind = 7,
     .stem = "이팩트\\m_ef01"_cp949,
     .timing = {3, 0, 0},
     .place = {0, -1, true},
     .look = {220, 0, 0, 0, 0, -1, 0, 0},
     .sound = {"effect\\ef_firehit.wav", false}},
    // effect 584, "이팩트\m_ef02"
    {.kind = 8, .stem = "이팩트\\m_ef02"_cp949, .timing = {4, 0, 0}, .action = {Action::ByViewA}},
    // effect 585, "이팩트\m_ef03"
    {.kind = 9, .stem = "이팩트\\m_ef03"_cp949, .timing = {4, 0, 0}},
    // effect 586, "이팩트\m_ef04"
    {.kind = 10, .stem = "이팩트\\m_ef04"_cp949, .timing = {4, 0, 1}},
    // effect 587, "이팩트\m_ef05"
    {.kind = 11, .stem = "이팩트\\m_ef05"_cp949, .timing = {4, 0, 0}},
    // effect 588, "이팩트\m_ef06"
    {.kind = 12, .stem = "이팩트\\m_ef06"_cp949, .timing = {4, 0, 0}},
    // effect 589, "이팩트\m_ef07"
    {.kind = 13, .stem = "이팩트\\m_ef07"_cp949, .timing = {4, 0, 0}},
    // effect 612, "이팩트\합격_"
    {.kind = 14, .stem = "이팩트\\합격_"_cp949},
    // effect 630, "이팩트\그림자베기"
    {.kind = 15, .stem = "이팩트\\그림자베기"_cp949, .timing = {4, 0, 0}, .action = {Action::Coin, 4, 0}},
    // effect 631, "이팩트\다다미"
    {.kind = 16,
     .stem = "이팩트\\다다미"_cp949,
     .timing = {6, 0, 0},
     .place = {-6.0f, 1, false},
     .action = {Action::Fixed, 0}},
    // effect 632, "이팩트\안개베기"
    {.kind = 17, .stem = "이팩트\\안개베기"_cp949, .timing = {4, 0, 0}, .action = {Action::Coin, 2, 0}},
    // effect 633, "이팩트\일섬"
    {.kind = 18, .stem = "이팩트\\일섬"_cp949, .place = {-6.0f, -1, false}, .action = {Action::Fixed, 0}},
    // effect 634, "이팩트\화염진"
    {.kind = 19,
     .stem = "이팩트\\화염진"_cp949,
     .timing = {3, 5, 1},
     .place = {-1.0f, 1, false},
     .action = {Action::Fixed, 0}},
    // effect 637, "이팩트\데스페라도"
    {.kind = 20, .stem = "이팩트\\데스페라도"_cp949, .timing = {4, 0, 0}, .action = {Action::Fixed, 0}},
    // effect 638, "이팩트\라이트닝스피어"
    {.kind = 21,
     .stem = "이팩트\\라이트닝스피어"_cp949,
     .timing = {2, 0, 1},
     .place = {-1.0f, 1, false},
     .action = {Action::Fixed, 0}},
    // effect 639, "이팩트\블라인드스피어"
    {.kind = 22,
     .stem = "이팩트\\블라인드스피어"_cp949,
     .timing = {2, 0, 1},
     .place = {-1.0f, 1, false},
     .action = {Action::Fixed, 0}},
    // effect 640, "이팩트\포이즌스피어"
    {.kind = 23,
     .stem = "이팩트\\포이즌스피어"_cp949,
     .timing = {2, 0, 1},
     .place = {-1.0f, 1, false},
     .action = {Action::Fixed, 0}},
    // effect 641, "이팩트\프리징스피어"
    {.kind = 24,
     .stem = "이팩트\\프리징스피어"_cp949,
     .timing = {2, 0, 1},
     .place = {-1.0f, 1, false},
     .action = {Action::Fixed, 0}},
    // effect 642, "이팩트\플레어스피어"
    {.kind = 25,
     .stem = "이팩트\\플레어스피어"_cp949,
     .timing = {2, 0, 1},
     .place = {-1.0f, 1, false},
     .action = {Action::Fixed, 0}},
    // effect 643, "이팩트\래피드샤워"
    {.kind = 26, .stem = "이팩트\\래피드샤워"_cp949, .timing = {4, 0, 0}, .action = {Action::Fixed, 0}},
    // effect 644, "이팩트\매지컬불릿"
    {.kind = 27, .stem = "이팩트\\매지컬불릿"_cp949, .action = {Action::Fixed, 0}},
    // effect 645, "이팩트\스프레드"
    {.kind = 28, .stem = "이팩트\\스프레드"_cp949, .timing = {4, 0, 0}, .action = {Action::ByViewB}},
    // effect 647, "이팩트\트래킹"
    {.kind = 29, .stem = "이팩트\\트래킹"_cp949, .action = {Action::Fixed, 0}},
    // effect 648, "이팩트\트리플액션"
    {.kind = 30, .stem = "이팩트\\트리플액션"_cp949, .action = {Action::Fixed, 0}, .launchFrame = 30},
    // effect 666, "이팩트\어스퀘이크"
    {.kind = 31, .stem = "이팩트\\어스퀘이크"_cp949, .timing = {4, 0, 0}, .action = {Action::Fixed, 0}},
    // effect 682, "이팩트\폭죽_러브"
    {.kind = 32,
     .stem = "이팩트\\폭죽_러브"_cp949,
     .timing = {4, 0, 0},
     .action = {Action::Fixed, 0},
     .sound = {"effect\\itempokjuk.wav", true}},
    // effect 683, "이팩트\폭죽_화이트데이"
    {.kind = 33,
     .stem = "이팩트\\폭죽_화이트데이"_cp949,
     .timing = {4, 0, 0},
     .action = {Action::Fixed, 0},
     .sound = {"effect\\itempokjuk.wav", true}},
    // effect 684, "이팩트\폭죽_발렌타인"
    {.kind = 34,
     .stem = "이팩트\\폭죽_발렌타인"_cp949,
     .timing = {4, 0, 0},
     .action = {Action::Fixed, 0},
     .sound = {"effect\\itempokjuk.wav", true}},
    // effect 685, "이팩트\폭죽_생일"
    {.kind = 35,
     .stem = "이팩트\\폭죽_생일"_cp949,
     .timing = {4, 0, 0},
     .action = {Action::Fixed, 0},
     .sound = {"effect\\itempokjuk.wav", true}},
    // effect 686, "이팩트\폭죽_크리스마스"
    {.kind = 36,
     .stem = "이팩트\\폭죽_크리스마스"_cp949,
     .timing = {4, 0, 0},
     .action = {Action::Fixed, 0},
     .sound = {"effect\\itempokjuk.wav", true}},
    // effect 707, "이팩트\mobile_ef04"
    {.kind = 37, .stem = "이팩트\\mobile_ef04"_cp949, .timing = {4, 0, 0}, .action = {Action::Fixed, 0}},
    // effect 729, "이팩트\mashofa"
    {.kind = 38,
     .stem = "이팩트\\mashofa"_cp949,
     .timing = {4, 0, 0},
     .action = {Action::Fixed, 0},
     .sound = {"effect\\t_에너지방출.wav"_cp949, true}},
    // effect 730, "이팩트\soule"
    {.kind = 39,
     .stem = "이팩트\\soule"_cp949,
     .timing = {4, 0, 0},
     .action = {Action::Fixed, 0},
     .sound = {"effect\\매직 크래쉬.wav"_cp949, true}},
    // effect 743, "이팩트\기본트랩"
    {.kind = 50,
     .stem = "이팩트\\기본트랩"_cp949,
     .timing = {2, 0, 1},
     .place = {-1.0f, 1, false},
     .action = {Action::Fixed, 0}},
    // effect 741, "이팩트\담황색트랩"
    {.kind = 51,
     .stem = "이팩트\\담황색트랩"_cp949,
     .timing = {2, 0, 1},
     .place = {-1.0f, 1, false},
     .action = {Action::Fixed, 0}},
    // effect 740, "이팩트\암청색트랩"
    {.kind = 52,
     .stem = "이팩트\\암청색트랩"_cp949,
     .timing = {2, 0, 1},
     .place = {-1.0f, 1, false},
     .action = {Action::Fixed, 0}},
    // effect 739, "이팩트\자홍색트랩"
    {.kind = 53,
     .stem = "이팩트\\자홍색트랩"_cp949,
     .timing = {2, 0, 1},
     .place = {-1.0f, 1, false},
     .action = {Action::Fixed, 0}},
    // effect 742, "이팩트\청록색트랩"
    {.kind = 54,
     .stem = "이팩트\\청록색트랩"_cp949,
     .timing = {2, 0, 1},
     .place = {-1.0f, 1, false},
     .action = {Action::Fixed, 0}},
    // effect 797, "몬스터\stapo"
    {.kind = 60,
     .stem = "몬스터\\stapo"_cp949,
     .timing = {4, 0, 0},
     .place = {-8.0f, -1, false},
     .action = {Action::Coin, 0, 7}},
    // effect 912, "몬스터\Ancient_tree"
    {.kind = 61,
     .stem = "몬스터\\Ancient_tree"_cp949,
     .timing = {8, 3, 1},
     .place = {-1.0f, 5, true},
     .look = {70, 71, 0.4f, 0.04f, 11, 85, 255, 85},
     .action = {Action::Random, 8}},
    // effect 919, "몬스터\mavka_bullet"
    {.kind = 63,
     .stem = "몬스터\\mavka_bullet"_cp949,
     .timing = {6, 0, 1},
     .place = {-1.0f, 5, true},
     .look = {255, 0, 0.7f, 0, 0, 155, 255, 155},
     .action = {Action::Random, 8}},
    // effect 921, "몬스터\breeze"
    {.kind = 64,
     .stem = "몬스터\\breeze"_cp949,
     .timing = {3, 0, 1},
     .place = {-1.0f, 5, true},
     .look = {205, 0, 2.5f, 0, 0, 155, 155, 155},
     .action = {Action::Fixed, 0}},
    // effect 921, "몬스터\breeze"
    {.kind = 65,
     .stem = "몬스터\\breeze"_cp949,
     .timing = {2, 0, 1},
     .place = {-1.0f, 5, true},
     .look = {205, 0, 2.5f, 0, 0, 155, 155, 155},
     .action = {Action::Fixed, 4}},
    // effect 947, "이팩트\거스트"
    {.kind = 70, .stem = "이팩트\\거스트"_cp949, .timing = {2, 0, 1}},
    // effect 948, "이팩트\블래스트"
    {.kind = 71, .stem = "이팩트\\블래스트"_cp949, .timing = {2, 0, 1}},
    // effect 949, "이팩트\아쿠아플레이"
    {.kind = 72, .stem = "이팩트\\아쿠아플레이"_cp949, .timing = {2, 0, 1}},
    // effect 950, "이팩트\업히벌"
    {.kind = 73, .stem = "이팩트\\업히벌"_cp949, .timing = {2, 0, 1}},
    // effect 951, "이팩트\와일드스톰"
    {.kind = 74, .stem = "이팩트\\와일드스톰"_cp949, .timing = {2, 0, 1}},
    // effect 952, "이팩트\칠리에어"
    {.kind = 75, .stem = "이팩트\\칠리에어"_cp949, .timing = {2, 0, 1}},
    // effect 953, "이팩트\커즈드소일"
    {.kind = 76, .stem = "이팩트\\커즈드소일"_cp949, .timing = {2, 0, 1}},
    // effect 954, "이팩트\쿨러"
    {.kind = 77, .stem = "이팩트\\쿨러"_cp949, .timing = {2, 0, 1}},
    // effect 955, "이팩트\트로픽"
    {.kind = 78, .stem = "이팩트\\트로픽"_cp949, .timing = {2, 0, 1}},
    // effect 956, "이팩트\파이로테크닉"
    {.kind = 79, .stem = "이팩트\\파이로테크닉"_cp949, .timing = {2, 0, 1}},
    // effect 957, "이팩트\페트롤로지"
    {.kind = 80, .stem = "이팩트\\페트롤로지"_cp949, .timing = {2, 0, 1}},
    // effect 958, "이팩트\히터"
    {.kind = 81, .stem = "이팩트\\히터"_cp949, .timing = {2, 0, 1}},
    // effect 961, "이팩트\silent_brz"
    {.kind = 82, .stem = "이팩트\\silent_brz"_cp949, .timing = {4, 0, 1}},
    // effect 962, "이팩트\magma_flow"
    {.kind = 83, .stem = "이팩트\\magma_flow"_cp949, .timing = {4, 0, 0}},
};

const SpriteKind* SpriteKindOf(int kind) {
    for (const SpriteKind& k : kSpriteKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

int ActionOf(const CScriptedEffect& e, const ActionPick& pick) {
    switch (pick.by) {
    case Action::Fixed: return pick.a;
    case Action::ByViewA: return ActionByDirection(e, kSetA);
    case Action::ByViewB: return ActionByDirection(e, kSetB);
    case Action::Coin: return std::rand() % 2 == 0 ? pick.a : pick.b;
    case Action::Random: return R(pick.a);
    case Action::None: break;
    }
    return -1;
}

}  // namespace

void CScriptedEffect::ScriptEffect570(int kind) {
    Follow(*this);
    if (m_frame == kEndlessRestartFrame) m_frame = 0;
    const SpriteKind* row = SpriteKindOf(static_cast<int8_t>(kind & 0xFF));
    if (m_frame != (row ? row->launchFrame : 0)) return;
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
    if (row) {
        const Timing& t = row->timing;
        const Place& at = row->place;
        const Look& look = row->look;
        p->m_masterOffset.y = at.masterY;
        if (at.renderFlags >= 0) p->m_renderFlags = at.renderFlags;
        p->m_loop = t.loop;
        p->m_frameDelay = t.frameDelay + (t.delayRandom > 0 ? R(t.delayRandom) : 0);
        if (at.clearFlags) p->m_flags = 0;
        if (look.alpha >= 0)
            p->m_alpha = static_cast<float>(look.alpha + (look.alphaRandom > 0 ? R(look.alphaRandom) : 0));
        if (look.scale != 0)
            p->m_scale =
                look.scale + (look.scaleRandom > 0 ? look.scaleStep * static_cast<float>(R(look.scaleRandom)) : 0.0f);
        if (look.red >= 0) Colour(*p, look.red, look.green, look.blue);
        if (row->sound.file && !row->sound.atListener) Sound(*this, row->sound.file, false);
        SetStem(*p, row->stem);
        if (row->action.by != Action::None) p->SetAction(ActionOf(*this, row->action), 16, 1);
        if (row->sound.file && row->sound.atListener) Sound(*this, row->sound.file, true);
    }
    InitSprites(*p);
}

void CScriptedEffect::ScriptEffect806() { RocketPunch(*this, false); }
void CScriptedEffect::ScriptEffect935() { RocketPunch(*this, true); }
