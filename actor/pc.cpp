/*
 * Dresses a player actor in act and sprite layers, runs its states, and makes the fading copies of
 * it. Placement and movement messages enter through SendMsg, which hands their info to
 * PlaceFromInfo or DressFromMovingInfo; these set the looks first, then the state words, then the
 * state. The layer setters ask g_session for file names built from the current job, sex and head,
 * so those must be stored before a layer is set. Each tick OnProcess handles delayed messages and
 * windows, then the state, then sounds. The copy classes take over a source's layers and frame,
 * then only fade; a false from their OnProcess ends them.
 */
#include "actor/pc.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "actor/actor_seams.h"
#include "actor/actor_world.h"
#include "app/client_info.h"
#include "app/file/res_mgr.h"
#include "app/util.h"
#include "platform/os/clock.h"
#include "render/renderer.h"
#include "resource/act_res.h"
#include "resource/spr_res.h"
#include "session/option_bits.h"
#include "session/session.h"
#include "ui/window.h"
#include "ui/window_mgr.h"
#include "world/view.h"

namespace {

constexpr size_t kNameBuffer = 256;

bool OneOf(int v, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), v) != list.end(); }

// Swaps one reference-counted layer resource for another and keeps the name beside it. The held
// name is non-empty only while a resource is held, which SetSprJob relies on.
template <class T>
void ReplaceLayer(T*& held, tol::PoolString& heldName, const std::string& name, bool keepOnMissing) {
    T* res = name.empty() ? nullptr : dynamic_cast<T*>(GetResMgr()->Get(name.c_str()));
    // Keeping the old resource needs a real name that failed to load. An empty name clears the
    // layer even with keepOnMissing.
    if (!res && keepOnMissing && held && !name.empty()) return;
    if (held) held->Release();
    held = res;
    heldName.assign(res ? std::string_view(name) : std::string_view());
    if (held) held->AddRef();
}

bool ResourceExists(const std::string& name) { return GetResMgr()->IsExist(name.c_str()); }

}  // namespace

CPc::CPc() { m_isPc = 1; }

CPc::~CPc() {
    // Gives back the references ReplaceLayer took. A new way of filling these arrays has to add a
    // reference as well.
    for (CSprRes*& s : m_sprRes)
        if (s) s->Release();
    for (CActRes*& a : m_actRes)
        if (a) a->Release();
    // The bar is a window of the window manager and would stay on screen after its actor if it
    // were not removed here.
    if (m_gage) g_windowMgr.RemoveWindow(m_gage);
}

// Unlike an act, a sprite that fails to load empties its layer. For a yellow admin the name is
// replaced according to m_aid and m_sex, so both must be set before any layer is dressed.
void CPc::SetLayerSprite(int layer, const std::string& name) {
    if (layer < 0 || layer >= kPcLayerCount) return;
    std::string n = name;
    if (IsYellowAdmin(m_aid)) n = PcAdminLayerName(layer, m_sex, IsOperatorAid(m_aid), {std::string(), name}).spr;
    ReplaceLayer(m_sprRes[static_cast<size_t>(layer)], m_sprNames[static_cast<size_t>(layer)], n, false);
}

void CPc::SetLayerAct(int layer, const std::string& name) {
    if (layer < 0 || layer >= kPcLayerCount) return;
    std::string n = name;
    if (IsYellowAdmin(m_aid)) n = PcAdminLayerName(layer, m_sex, IsOperatorAid(m_aid), {name, std::string()}).act;
    // A missing act keeps the one the layer had, so its frames stay drawable.
    ReplaceLayer(m_actRes[static_cast<size_t>(layer)], m_actNames[static_cast<size_t>(layer)], n, true);
}

void CPc::SetSprJob(int job) {
    // These two job lists each belong to one sex, and the stored sex is corrected to fit: job 19
    // with sex 0 becomes sex 1, job 20 with sex 1 becomes sex 0. It comes first because the names
    // below use m_sex.
    if (OneOf(job, {19, 4020, 4042, 4068, 4075}) && m_sex == 0) m_sex = 1;
    if (OneOf(job, {20, 4021, 4043, 4069, 4076}) && m_sex == 1) m_sex = 0;
    m_shadowZoom = g_session.GetSpriteScale(job);
    const int display = PcDisplayJob(job, m_effectState, m_isTransformed == 1, true);
    char act[kNameBuffer], spr[kNameBuffer];
    g_session.GetBodyActName(display, m_sex, act);
    g_session.GetBodySprName(display, m_sex, spr);
    SetLayerAct(kPcBody, act);
    SetLayerSprite(kPcBody, spr);
    // The layer's own name is preferred because it may differ from the one requested, through the
    // admin names or an act kept after a failed load. The requested name is used when the layer
    // ended up empty.
    SetAct(LayerActName(kPcBody).empty() ? act : LayerActName(kPcBody).c_str());
    SetSprite(LayerSpriteName(kPcBody).empty() ? spr : LayerSpriteName(kPcBody).c_str());
}

void CPc::SetAppearance(int job, int sex, int head, int weapon, int accessory, int accessory2, int accessory3,
                        int shield, int headPalette, int bodyPalette) {
    // All values are stored before the first layer is built, since the setters read each other's
    // fields: accessory names need m_head, and every layer name needs the sex.
    SetSex(sex);
    m_head = head;
    m_weapon = weapon;
    m_accessory = accessory;
    m_accessory2 = accessory2;
    m_accessory3 = accessory3;
    m_shield = shield;
    m_headPalette = headPalette;
    m_bodyPalette = bodyPalette;
    // The job has to be settled before the SetSpr calls, which build their names from GetJob().
    SetJob(job);
    SetJob(PcDisplayJob(job, m_effectState, m_isTransformed == 1, false));
    SetSprHead(m_head);
    SetSprWeaponClass(m_weapon);
    SetSprAccessory(m_accessory);
    SetSprAccessory2(m_accessory2);
    SetSprAccessory3(m_accessory3);
    SetSprShield(m_shield);
    UpdateImfName();
    UpdateHeadPaletteName();
    UpdateBodyPaletteName();
}

// The unnamed argument is the shield, which is ignored: here the left hand comes packed in the
// upper half of weaponWord.
void CPc::SetAppearance2(int job, int sex, int head, int weaponWord, int accessory, int accessory2, int accessory3, int,
                         int headPalette, int bodyPalette, int optionWord) {
    SetSex(sex);
    m_head = head;
    m_weapon = weaponWord;
    m_accessory = accessory;
    m_accessory2 = accessory2;
    m_accessory3 = accessory3;
    // For 0x083D04B1 the left hand is 0x083D = 2109 and the right 0x04B1 = 1201. A left item that
    // has a weapon type leaves the shield at 0; otherwise it is the shield, and an id above 2000
    // is turned into its type.
    const int left = (weaponWord >> 16) & 0xFFFF;
    m_shield = CSession::GetWeaponTypeByItemId(left) < 0 ? left : 0;
    if (m_shield > 2000) m_shield = CSession::GetShieldTypeByItemId(m_shield);
    m_headPalette = headPalette;
    // Palettes below 2 are not taken as sent: they become 1 for jobs 4001..4007 and 0 for the
    // rest. Values from 2 up pass through.
    m_bodyPalette = bodyPalette < 2 ? (job >= 4001 && job <= 4007 ? 1 : 0) : bodyPalette;
    SetJob(PcDisplayJob(job, optionWord, m_isTransformed == 1, false));
    SetSprHead(m_head);
    const bool disguised = IsOptionBit12(optionWord) || IsOptionBit16(optionWord) || IsOptionBit18(optionWord);
    // While disguised or transformed, weapon and shield layers are not touched and keep what they
    // held, though m_weapon and m_shield already have the new values.
    const bool plain = !disguised && m_isTransformed < 1;
    // Only a dual-wield job needs both hands. For the others the left item is cut off, and
    // SetSprWeapon stores the shortened value in m_weapon.
    if (plain) SetSprWeapon(IsDualWieldJob(GetJob()) ? weaponWord : (weaponWord & 0xFFFF));
    SetSprAccessory(m_accessory);
    SetSprAccessory2(m_accessory2);
    SetSprAccessory3(m_accessory3);
    if (plain) SetSprShield(m_shield);
    UpdateImfName();
    UpdateHeadPaletteName();
    UpdateBodyPaletteName();
}

void CPc::SetSprHead(int head) {
    m_head = head;
    int h = head;
    char act[kNameBuffer], spr[kNameBuffer];
    g_session.GetHeadActName(GetJob(), h, m_sex, act);
    g_session.GetHeadSprName(GetJob(), h, m_sex, spr);
    SetLayerAct(kPcHead, act);
    SetLayerSprite(kPcHead, spr);
}

// The name depends on job, head and sex, so this has to run after SetSprHead, as both appearance
// methods do.
void CPc::SetSprAccessory(int id) {
    m_accessory = id;
    char act[kNameBuffer], spr[kNameBuffer];
    g_session.GetAccessoryActName(GetJob(), m_head, m_sex, id, act);
    g_session.GetAccessorySprName(GetJob(), m_head, m_sex, id, spr);
    SetLayerAct(kPcAccessory1, act);
    SetLayerSprite(kPcAccessory1, spr);
}

void CPc::SetSprAccessory2(int id) {
    m_accessory2 = id;
    char act[kNameBuffer], spr[kNameBuffer];
    g_session.GetAccessoryActName(GetJob(), m_head, m_sex, id, act);
    g_session.GetAccessorySprName(GetJob(), m_head, m_sex, id, spr);
    SetLayerAct(kPcAccessory2, act);
    SetLayerSprite(kPcAccessory2, spr);
    // Effects 678, 679 and 680 go together: finding the first is the sign to end all three.
    if (HasEffect(678))
        for (int effect : {678, 679, 680}) SendMsg(this, AM_END_EFFECT, effect, 0, 0);
}

void CPc::SetSprAccessory3(int id) {
    m_accessory3 = id;
    char act[kNameBuffer], spr[kNameBuffer];
    g_session.GetAccessoryActName(GetJob(), m_head, m_sex, id, act);
    g_session.GetAccessorySprName(GetJob(), m_head, m_sex, id, spr);
    SetLayerAct(kPcAccessory3, act);
    SetLayerSprite(kPcAccessory3, spr);
}

void CPc::SetSprShield(int shield) {
    // Values above 2000 are item ids and are converted; smaller ones are already shield types.
    // m_shield keeps the type, so ReloadLook can pass it back in.
    if (shield > 2000) shield = CSession::GetShieldTypeByItemId(shield);
    m_shield = shield;
    char act[kNameBuffer], spr[kNameBuffer];
    g_session.GetShieldActName(GetJob(), m_sex, shield, act);
    g_session.GetShieldSprName(GetJob(), m_sex, shield, spr);
    SetLayerAct(kPcShield, act);
    SetLayerSprite(kPcShield, spr);
}

void CPc::SetSprWeaponClass(int weapon) {
    m_weapon = weapon;
    const PcWeaponLayers layers = PcWeaponClassLayers(g_session, GetJob(), m_sex, weapon);
    SetLayerAct(kPcWeapon, layers.weapon.act);
    SetLayerSprite(kPcWeapon, layers.weapon.spr);
    SetLayerAct(kPcGlow, layers.glow.act);
    SetLayerSprite(kPcGlow, layers.glow.spr);
}

void CPc::SetSprWeapon(int weaponWord) {
    m_weapon = weaponWord;
    const PcWeaponLayers layers =
        PcWeaponWordLayers(g_session, GetJob(), m_sex, weaponWord, m_effectState, m_isTransformed >= 1, ResourceExists);
    // With load unset the weapon and glow layers stay as they are, although m_weapon has been
    // updated above.
    if (!layers.load) return;
    SetLayerAct(kPcWeapon, layers.weapon.act);
    SetLayerSprite(kPcWeapon, layers.weapon.spr);
    SetLayerAct(kPcGlow, layers.glow.act);
    SetLayerSprite(kPcGlow, layers.glow.spr);
}

void CPc::SetExtraLook(int value) { m_extraLook = value; }

void CPc::UpdateImfName() {
    char buf[kNameBuffer];
    m_imfName = g_session.GetImfName(GetJob(), m_head, m_sex, buf);
}

void CPc::UpdateHeadPaletteName() {
    if (m_headPalette == 0) return;
    char buf[kNameBuffer];
    m_headPaletteName = g_session.GetHeadPaletteName(m_head, GetJob(), m_sex, m_headPalette, buf);
}

void CPc::UpdateBodyPaletteName() {
    // Zero leaves the old name in place, so users must test the number before the name, as the
    // mercenary drawing does with m_bodyPalette.
    if (m_bodyPalette == 0) return;
    char buf[kNameBuffer];
    m_palName = g_session.GetBodyPaletteName(GetJob(), m_sex, m_bodyPalette, buf);
}

void CPc::SetBodyPalette(int n) {
    m_bodyPalette = n;
    UpdateBodyPaletteName();
}

void CPc::SetHeadPalette(int n) {
    m_headPalette = n;
    UpdateHeadPaletteName();
}

void CPc::SetAttackMotionSpeed(int delay) {
    // m_weapon holds either a small weapon class or an item id; above 31 it is read as an id.
    const int type = m_weapon > 31 ? CSession::GetWeaponTypeByItemId(m_weapon) : m_weapon;
    // Except for type 11 the factor cannot pass 1: a delay of 864 gives 1.0 for other types and
    // 2.0 for type 11, while 216 gives 0.5 for both.
    if (type != 11) delay = std::min(delay, 432);
    m_delayFactor = static_cast<float>(delay) / 432.0f;
}

void CPc::SetManner(int value) {
    // A negative value attaches 34 and anything else, zero included, removes what is attached.
    if (value < 0)
        SendMsg(this, AM_ATTACH, 34, 0, 0);
    else
        SendMsg(this, AM_REMOVE_ATTACHED, 0, 0, 0);
    m_manner = value;
}

void CPc::SetMannerEx(int value, int effectBits) {
    SetManner(value);
    m_mannerEx = effectBits;
}

// ---- Messages

void CPc::PlaceFromInfo(const ACTOR_INFO& in, int msg, int arg) {
    // Worked on as a copy because the job is replaced below and the sender's struct is const.
    ACTOR_INFO info = in;
    float x = 0, z = 0;
    actor::CellToWorld(info.x, info.y, x, z);
    m_pos.x = x;
    m_pos.z = z;
    m_pos.y = actor::GroundHeight(x, z);
    // Eight directions of 45 degrees, turned half round: dir 2 gives 270. The sum is not reduced,
    // so dir 6 gives 450.
    m_roty = static_cast<float>(info.dir * 45 + 180);
    m_xSize = info.xSize;
    m_ySize = info.ySize;
    m_cellX = info.x;
    m_cellY = info.y;
    m_headDir = info.headDir;
    m_entryHead = info.head;
    info.job = GetMountedJob(info.job, info.effectState);
    const bool appear = msg == AM_APPEAR || msg == AM_APPEAR_NEWLOOK;
    // The id comes before the looks because the layer setters test m_aid for admin names. Plain
    // position messages leave id and speed alone.
    if (appear) {
        SetAid(static_cast<uint32_t>(info.id));
        m_moveSpeed = info.speed;
    }
    // The message decides how the weapon is read: these two carry weapon and shield separately,
    // the new-look ones pack both hands into one word.
    if (msg == AM_SETPOS_CELL || msg == AM_APPEAR)
        SetAppearance(info.job, info.sex, info.head, info.weapon, info.accessory, info.accessory2, info.accessory3,
                      info.shield, info.headPalette, info.bodyPalette);
    else
        SetAppearance2(info.job, info.sex, info.head, info.weapon, info.accessory, info.accessory2, info.accessory3,
                       info.shield, info.headPalette, info.bodyPalette, info.effectState);
    SetStateWords(info.bodyState, info.effectState, info.healthState, false);
    m_entryFlag = info.flag;
    SetGuildInfo(info.guildId, info.emblemVersion);
    SetMannerEx(info.manner, info.effectBits);
    // Comes after m_headDir and m_entryFlag are stored, since the standing state takes its frame
    // from the first and its standby pose from the second.
    SetState(info.state == 1 ? ACTOR_DEAD : info.state == 2 ? ACTOR_HELD : ACTOR_STAND);
    if (appear) {
        if (arg == 2 && !IsConcealBit6(m_effectState)) LaunchEffect(344);
        MarkPartyMember(m_aid);
    }
}

void CPc::DressFromMovingInfo(const MOVING_ACTOR_INFO& in, int msg) {
    MOVING_ACTOR_INFO info = in;
    SetAid(static_cast<uint32_t>(info.id));
    m_moveSpeed = info.speed;
    m_moveStartTime = info.moveStartTime;
    m_headDir = 0;
    info.job = GetMountedJob(info.job, info.effectState);
    if (msg == AM_APPEAR_MOVING || msg == AM_APPEAR_PLACED)
        SetAppearance(info.job, info.sex, info.head, info.weapon, info.accessory, info.accessory2, info.accessory3,
                      info.shield, info.headPalette, info.bodyPalette);
    else
        SetAppearance2(info.job, info.sex, info.head, info.weapon, info.accessory, info.accessory2, info.accessory3,
                       info.shield, info.headPalette, info.bodyPalette, info.effectState);
    SetStateWords(info.bodyState, info.effectState, info.healthState, false);
    m_entryFlag = info.flag;
    SetGuildInfo(info.guildId, info.emblemVersion);
    SetMannerEx(info.manner, info.effectBits);
    const bool placed = msg == AM_APPEAR_PLACED || msg == AM_APPEAR_PLACED2;
    // Sub-cell 8 adds nothing and each step is a sixteenth of a cell: with a cell size of 5,
    // srcSubX 12 shifts x by 4 * 5 / 16 = 1.25. The height is read at the shifted point.
    if (placed) {
        float x = 0, z = 0;
        actor::CellToWorld(info.srcX, info.srcY, x, z);
        const float size = actor::CellSize();
        m_pos.x = x + static_cast<float>(info.srcSubX - 8) * size / 16.0f;
        m_pos.z = z + static_cast<float>(info.srcSubY - 8) * size / 16.0f;
        m_pos.y = actor::GroundHeight(m_pos.x, m_pos.z);
    }
    // On success the cell is set to the destination at once, while the walk is still to come.
    // Without a path a placed actor stands still, and for the other messages state and position
    // stay as they were.
    if (FindPath(info.srcX, info.srcY, info.srcSubX, info.srcSubY, info.dstX, info.dstY, info.speed)) {
        m_cellX = info.dstX;
        m_cellY = info.dstY;
        SetState(ACTOR_WALK);
        m_pathIndex = 0;
    } else if (placed) {
        SetState(ACTOR_STAND);
    }
    MarkPartyMember(m_aid);
}

void CPc::ReloadLook() {
    SetSprJob(GetJob());
    UpdateImfName();
    const int w = GetWeapon();
    // Values 1..30 are weapon classes; zero, 31 and up, and packed words go through SetSprWeapon.
    // Head and accessory layers are not rebuilt by this method.
    if (w >= 1 && w <= 30)
        SetSprWeaponClass(w);
    else
        SetSprWeapon(w);
    SetSprShield(m_shield);
    UpdateHeadPaletteName();
    UpdateBodyPaletteName();
}

void CPc::MoveGage(UIWindow* gage, bool perspective) const {
    if (!gage) return;
    // Twelve rows on a 480-line screen, scaled with integer division: 960 lines give 24.
    const int rows = g_renderer ? g_renderer->m_height * 12 / 480 : 12;
    const float down = perspective ? static_cast<float>(rows) * m_pixelRatio : static_cast<float>(rows);
    gage->Move(m_screenX - 30, m_screenY + static_cast<int>(down));
}

void CPc::ShowHpBar(int hp, int maxHp) {
    // The bar is made on the first call and reused afterwards. It is placed here without the pixel
    // ratio, and OnProcess then moves it with the ratio applied.
    if (!m_gage) m_gage = CallSeamOr(GetActorWindowSeam().makeGage, static_cast<UIWindow*>(nullptr), 0, 60, 5);
    if (!m_gage) return;
    CallSeam(GetActorWindowSeam().setGage, m_gage, hp, maxHp, 0, 0);
    MoveGage(m_gage, false);
}

int CPc::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    // For the placement cases a1 is a pointer, and its struct type follows from the message, so a
    // new message must join the group whose struct it sends. A null pointer changes nothing but
    // still counts as handled.
    switch (msg) {
    case AM_SETPOS_CELL:
    case AM_APPEAR:
    case AM_APPEAR_NEWLOOK:
    case AM_SETPOS_CELL_NEWLOOK:
        if (a1) PlaceFromInfo(*reinterpret_cast<const ACTOR_INFO*>(a1), msg, static_cast<int>(a2));
        return 1;
    case AM_APPEAR_MOVING:
    case AM_APPEAR_PLACED:
    case AM_APPEAR_PLACED2:
    case AM_APPEAR_MOVING2:
        if (a1) DressFromMovingInfo(*reinterpret_cast<const MOVING_ACTOR_INFO*>(a1), msg);
        return 1;
    case AM_SHOW_HPBAR: ShowHpBar(static_cast<int>(a1), static_cast<int>(a2)); return 1;
    case AM_HIDE_HPBAR:
        if (m_gage) {
            g_windowMgr.RemoveWindow(m_gage);
            m_gage = nullptr;
        }
        return 1;
    case AM_BALLOON_TICK: return 0;
    case AM_SET_HEADDIR:
        // In these two states the frame number is the head direction, so turning the head means
        // picking a frame. In other states the frame belongs to the running motion.
        if (m_stateId == ACTOR_STAND || m_stateId == ACTOR_HELD) m_curMotion = static_cast<int>(a1);
        return 1;
    case AM_MOUNT_ON:
    case AM_MOUNT_OFF:
    case AM_RELOAD_LOOK: ReloadLook(); return 1;
    case AM_SET_RANKS:
        m_rankShown = static_cast<int>(a1);
        m_rankTotal = static_cast<int>(a2);
        return 1;
    default: return CGameActor::SendMsg(sender, msg, a1, a2, a3);
    }
}

// ---- States

void CPc::SetState(int state) {
    // A dead actor cannot leave that state through this method, and an invisible one keeps the
    // state it has.
    if (m_stateId == ACTOR_DEAD || !m_isVisible || state == -1) return;
    const int previous = m_stateId;
    // Leaving a knockback puts the actor on its destination, so a slide cut short does not leave
    // it halfway.
    if (previous == ACTOR_KNOCKBACK && state != ACTOR_KNOCKBACK) {
        m_pos.x = m_knockDestX;
        m_pos.z = m_knockDestZ;
        m_pos.y = actor::GroundHeight(m_pos.x, m_pos.z);
    }
    const int job = GetJob();
    int chosen = state;
    switch (state) {
    case ACTOR_STAND: {
        CGameActor::SetState(ACTOR_STAND);
        if (job == 4047 && IsMe())
            if (CView* view = actor::View(); view && view->m_distance > 400.0f) view->m_distance = 400.0f;
        m_curMotion = m_headDir;
        // An actor coming out of a fight, a knockback or a cast, or one with an entry flag, waits
        // in the standby pose instead of the plain standing one.
        if (previous == ACTOR_ATTACK || previous == ACTOR_KNOCKBACK || previous == ACTOR_CASTING || m_entryFlag != 0)
            SetAction(ACT_STANDBY, 4, 0);
        CallSeam(GetActorGameSeam().clearWaitUseItem);
        break;
    }
    case ACTOR_WALK:
        m_stateStep = 0;
        // Body states 1 and 2 keep their frozen frame; in the others a leftover hold would stop
        // the new motion.
        if (m_bodyState != 1 && m_bodyState != 2) m_holdLastMotion = 0;
        m_headDir = 0;
        CGameActor::SetState(ACTOR_WALK);
        break;
    case ACTOR_ATTACK:
    case ACTOR_ATTACK2: {
        m_stateStep = 0;
        if (m_bodyState != 1 && m_bodyState != 2) m_holdLastMotion = 0;
        int s = CSession::UsesAttackMotion2(job, m_sex, m_weapon) ? 1 : 0;
        // Jobs 4046..4048 vary their attack: remainders 7, 8 and 9 give the first motion, so it
        // comes about three times in ten. For the rest, sex and weapon decide, whichever of the
        // two attack states was asked for.
        if (state == ACTOR_ATTACK && job >= 4046 && job <= 4048) s = std::rand() % 10 > 6 ? 0 : 1;
        chosen = s ? ACTOR_ATTACK2 : ACTOR_ATTACK;
        CGameActor::SetState(chosen);
        m_attackMotion = GetPcAttackMotionFactor(job, m_sex, m_weapon, s);
        const int t = m_weapon > 31 ? CSession::GetWeaponTypeByItemId(m_weapon) : m_weapon;
        // The projectile gets the time from before the change below. With m_attackMotion 6 and
        // m_motionDelay 4 it is launched with 24, and only then does m_attackMotion grow by 8 / 4
        // to 8.
        if ((chosen == ACTOR_ATTACK && t == 11) || (chosen == ACTOR_ATTACK2 && (t == 13 || t == 14))) {
            CallSeam(GetActorGameSeam().launchProjectile, m_pos, m_targetId, m_attackMotion * m_motionDelay, job);
            m_attackMotion = 8.0f / m_motionDelay + m_attackMotion;
        }
        break;
    }
    case ACTOR_HELD:
        RegisterCellPos();
        SetAction(ACT_SIT, 4, 1);
        m_isMotionFinished = 1;
        m_curMotion = m_headDir;
        break;
    case ACTOR_ATTACK_VARIANT: {
        // Returns before the common tail, so an actor that is held keeps its pose, state and
        // motion start.
        if (previous == ACTOR_HELD) return;
        const bool male = m_sex == 1;
        if (OneOf(job, {14, 19, 20, 4037, 4042, 4043, 4046, 4047, 4048})) {
            SetAction(ACT_STANDBY, 6, 1);
        } else if (OneOf(job, {4015, 4020, 4021, 4066, 4073}) || (male && OneOf(job, {15, 4016, 4038, 4070, 4077}))) {
            SetAction(ACT_CAST, 6, 1);
            SetPoseSpeed(4);
            SetTimedMotion(96, 0, 0, 96, 0, 1, 400, 0);
        } else if (OneOf(job, {15, 4016, 4038, 4070, 4077})) {
            // Reached only when the sex is not 1, because the branch above takes the same jobs for
            // sex 1. Swapping the two branches would change that.
            SetAction(ACT_STANDBY, 6, 1);
        } else if (job == 25) {
            SetAction(ACT_CAST, 6, 1);
            SetPoseSpeed(4);
            SetTimedMotion(96, 2, 5, 96, 5, 1, 1000, 0);
        } else if (job == 24) {
            SetAction(ACT_STANDBY, 6, 1);
            SetPoseSpeed(4);
            SetTimedMotion(96, 0, 3, 96, 3, 1, 1000, 0);
        } else {
            SetAction(ACT_CAST, 6, 1);
        }
        m_attackMotion = 6.0f;
        break;
    }
    case ACTOR_CASTING:
        RegisterCellPos();
        SetAction(ACT_CAST, 6, 1);
        m_isMotionFinished = 1;
        break;
    default: CGameActor::SetState(state); return;
    }
    // Shared end of the cases that break. It records the state really chosen, which for an attack
    // may differ from the one requested, adds the facing to the base action (32 and direction 3
    // give 35), and restarts the motion clock.
    m_stateId = chosen;
    m_curAction = m_baseAction + GetDirection(m_roty);
    m_motionStartTime = tol::os::timeGetTime();
}

bool CPc::ProcessState() {
    const uint32_t now = tol::os::timeGetTime();
    // Zero means no timed hold, so a hold set without a time is not ended here.
    if (m_holdUntil && now >= m_holdUntil) {
        m_holdLastMotion = 0;
        m_holdUntil = 0;
    }
    // A false here is passed on by OnProcess as its own result.
    if (!UpdateFadeOut()) return false;
    switch (m_stateId) {
    case ACTOR_ATTACK:
        ProcessMotion();
        // The attack state is still current at this point, so SetState sees it as the previous one
        // and picks the standby pose.
        if (m_isMotionFinished) SetState(ACTOR_STAND);
        return true;
    case ACTOR_DEAD:
        m_rangeMode = m_seqMode = 0;
        m_holdLastMotion = 0;
        ProcessMotion();
        return true;
    case ACTOR_HELD: ProcessMotion(); return true;
    case ACTOR_ATTACK_VARIANT:
    case ACTOR_CAST_MOTION96:
        ProcessMotion();
        if (m_isMotionFinished) SetState(ACTOR_STAND);
        return true;
    case ACTOR_CASTING:
        ProcessMotion();
        // The target is faced again only on ticks whose elapsed whole time is a multiple of 34,
        // such as 0, 34 or 68.
        if (m_targetId && static_cast<int>(GetElapsedMotionTime()) % 34 == 0) FaceTarget();
        return true;
    default: return CGameActor::ProcessState();
    }
}

// ---- Per tick

bool CPc::OnProcess() {
    ProcessOptionEffects();
    // Delayed messages run ahead of ProcessState, so a state they set is already processed in the
    // same tick.
    ProcessDelayedMsgs();
    UpdateWindows();
    MoveGage(m_gage, true);
    const uint32_t now = tol::os::timeGetTime();
    // The flash ends after more than 100 ms. The unsigned difference stays right when the clock
    // wraps, and the colour goes back to the value that drawing reads as no flash.
    if (m_flashOn && now - m_flashTime > 100) {
        m_flashColor = 0xFFFF0000u;
        m_flashOn = 0;
    }
    if (m_color != 0xFFFFFFFFu) AddArgb(8, 8, 8, 8);
    const bool alive = ProcessState();
    PlayActSounds();
    PlayPendingSound();
    return alive;
}

void CPc::PlayPendingSound() {
    if (!m_hasPendingSound) return;
    // The last byte is forced to zero, so a name that fills the whole array still ends inside it.
    m_pendingSoundName[sizeof m_pendingSoundName - 1] = 0;
    actor::PlaySoundAt(m_pendingSoundName, m_pos);
    m_hasPendingSound = 0;
}

// ---- Copies

void CPc::CopyFrom(CPc* source) {
    if (!source) return;
    m_pos = source->m_pos;
    m_pixelRatio = source->m_pixelRatio;
    m_sprShift = source->m_sprShift;
    m_zoom = source->m_zoom;
    m_baseAction = source->m_baseAction;
    m_curAction = source->m_curAction;
    m_curMotion = source->m_curMotion;
    if (const char* act = source->GetActName()) SetAct(act);
    m_isFlat = source->m_isFlat;
    m_depthIndex = source->m_depthIndex;
    m_isDead = source->m_isDead;
    m_flashOn = source->m_flashOn;
    m_sprAngle = source->m_sprAngle;
    m_effectState = source->m_effectState;
    m_headPalette = source->m_headPalette;
    m_headPaletteName = source->m_headPaletteName;
    // Id and sex are set before the layers below because the layer setters use both to pick admin
    // names.
    SetAid(source->m_aid);
    m_sex = source->m_sex;
    // Going through the setters gives the copy its own references, so its layers stay valid after
    // the source is gone.
    for (int layer = 0; layer < kPcLayerCount; ++layer) {
        SetLayerSprite(layer, std::string(source->LayerSpriteName(layer)));
        SetLayerAct(layer, std::string(source->LayerActName(layer)));
    }
    m_imfName = source->m_imfName;
    m_guildId = source->m_guildId;
    m_job = source->GetJob();
    // The dye number is dropped although the layers are copied; the head palette above is kept.
    m_bodyPalette = 0;
    m_isVisible = 1;
    m_motionStartTime = tol::os::timeGetTime();
}

// Shared message handling of the copies. -1 means the message was not taken, and the caller then
// passes it to CPc::SendMsg.
int CPc::CopyMsg(int msg, intptr_t a1, intptr_t a2, intptr_t a3, uint32_t& fadeStep, int& stored, bool fixedColor) {
    switch (msg) {
    case 0:
        // Starts at alpha 180 with the colour from the arguments: 64, 128, 255 give 0xB44080FF.
        // fixedColor ignores them and has the same alpha.
        m_color = fixedColor ? 0xB4FF3737u
                             : (180u << 24) | (static_cast<uint32_t>(a1 & 0xFF) << 16) |
                                   (static_cast<uint32_t>(a2 & 0xFF) << 8) | static_cast<uint32_t>(a3 & 0xFF);
        // The step sits in the alpha byte alone, so fading leaves the colour as it is.
        fadeStep = 8u << 24;
        return 1;
    case 1:
        m_color &= (static_cast<uint32_t>(a1 & 0xFF) << 24) | 0xFFFFFFu;
        fadeStep = static_cast<uint32_t>(a2 & 0xFF) << 24;
        return 1;
    case 2: stored = static_cast<int>(a1); return 1;
    case 3: m_holdLastMotion = 1; return 1;
    default: return -1;
    }
}

bool CPc::CopyFade(uint32_t fadeStep) {
    // Tested before subtracting, because the unsigned value would wrap to a high alpha. From alpha
    // 180 with step 8 there are 22 steps down to 4, and the next call returns false. A step of
    // zero never ends the copy.
    if (m_color < fadeStep) return false;
    m_color -= fadeStep;
    return true;
}

void CPc::RenderCopy(const matrix& view) {
    if (IsConcealBit2(m_effectState) || IsConcealBit6(m_effectState) || IsConcealBit1(m_effectState)) return;
    if (!m_isVisible) return;
    if (g_serviceType == ServiceType::Taiwan && IsAdminAid(m_aid) && !IsMe()) return;
    // The shadow is drawn before the body test, so a copy with a hidden body still has one. Dead
    // and held copies have none.
    if (m_stateId != ACTOR_DEAD && m_stateId != ACTOR_HELD) DrawShadow(view, m_zoom);
    if (!m_isBodyVisible) return;
    if (IsOperatorAid(m_aid))
        RenderOperator(view);
    else
        RenderLayers(view);
}

CBlurPC::CBlurPC(CPc* source) { CopyFrom(source); }

// CPc::OnProcess is not called, so the copy's motion does not advance and it stays on the frame it
// was made with.
bool CBlurPC::OnProcess() { return CopyFade(m_fadeStep); }

int CBlurPC::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    const int r = CopyMsg(msg, a1, a2, a3, m_fadeStep, m_storedValue, false);
    return r >= 0 ? r : CPc::SendMsg(sender, msg, a1, a2, a3);
}

void CBlurPC::Render(const matrix& view) { RenderCopy(view); }

CHalluPC::CHalluPC(CPc* source) { CopyFrom(source); }

bool CHalluPC::OnProcess() {
    ++m_tick;
    // The effect starts once, just after the fade has begun.
    if (m_tick == 110) LaunchEffect(793);
    if (m_color < m_fadeStep) return false;
    // Alpha drops on every fourth tick past 105, first at 108. From alpha 180 with step 8 the last
    // drop comes at 192, and the test above ends the copy at 193.
    if (m_tick > 105 && m_tick % 4 == 0) m_color -= m_fadeStep;
    return true;
}

int CHalluPC::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    const int r = CopyMsg(msg, a1, a2, a3, m_fadeStep, m_storedValue, false);
    return r >= 0 ? r : CPc::SendMsg(sender, msg, a1, a2, a3);
}

void CHalluPC::Render(const matrix& view) { RenderCopy(view); }

CHalluPC2::CHalluPC2(CPc* source) { CopyFrom(source); }

bool CHalluPC2::OnProcess() {
    ++m_tick;
    return CopyFade(m_fadeStep);
}

int CHalluPC2::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    const int r = CopyMsg(msg, a1, a2, a3, m_fadeStep, m_storedValue, true);
    return r >= 0 ? r : CPc::SendMsg(sender, msg, a1, a2, a3);
}

void CHalluPC2::Render(const matrix& view) {
    if (IsConcealBit2(m_effectState) || IsConcealBit6(m_effectState) || IsConcealBit1(m_effectState)) return;
    // Draws the layers additively, with no shadow and no separate operator figure. When hidden it
    // still updates its screen position.
    if (m_isVisible && m_isBodyVisible)
        RenderLayers(view, SPRITE_FLAGS_ADDITIVE);
    else
        UpdateScreenPos(view);
}
