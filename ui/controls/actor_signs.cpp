/*
 * Draws small signs that hover over actors. UM_SETINFO binds a sign to an actor id, OnProcess then
 * moves it through the shared FollowActor, and OnDraw paints its picture. Actor positions, emblem
 * names and the map check come through seams, with a fallback that leaves the sign unmoved,
 * unnamed or undrawn.
 */
#include "ui/controls/actor_signs.h"

#include "app/file/res_mgr.h"
#include "resource/emblem_res.h"
#include "ui/controls/control_links.h"
#include "ui/ui_seams.h"

namespace {

constexpr int kSignSize = 24;
// "유저인터페이스\전장적표시.bmp" in code page 949: the battlefield enemy marker.
const std::string kEnemyMarker = kUIFolder + "\xC0\xFC\xC0\xE5\xC0\xFB\xC7\xA5\xBD\xC3.bmp";

// Moves a sign above its actor when the actor's screen point has changed.
void FollowActor(UIWindow& sign, uint32_t aid, bool withPlayer, int32_t& lastX, int32_t& lastY) {
    ActorScreenPoint point;
    if (!CallSeamOr(GetUIActorSeam().actorScreenPoint, false, aid, withPlayer, point)) return;
    // Only a changed point moves the sign; a change of scale alone does not.
    if (point.x == lastX && point.y == lastY) return;
    lastX = point.x;
    lastY = point.y;
    // The offsets are meant for a 640 x 480 screen and grow with it. At 1280 x 960 they are 10 and
    // 200, so an actor at scale 0.5 has its sign 5 to the left and 100 above its point.
    const int dx = UIScreenWidth() * 5 / 640;
    const int dy = UIScreenHeight() * 100 / 480;
    sign.Move(static_cast<int>(static_cast<float>(point.x) - static_cast<float>(dx) * point.scale),
              static_cast<int>(static_cast<float>(point.y) - static_cast<float>(dy) * point.scale));
}

}  // namespace

// ---- UIEmblemWnd

UIEmblemWnd::UIEmblemWnd() { Create(kSignSize, kSignSize); }

void UIEmblemWnd::OnCreate(int, int) {}

void UIEmblemWnd::OnProcess() { FollowActor(*this, m_aid, false, m_lastX, m_lastY); }

int UIEmblemWnd::SendMsg(UIWindow*, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t) {
    if (msg != UM_SETINFO) return 0;
    m_aid = static_cast<uint32_t>(wparam);
    // The file name is worked out once per message, so a new emblem version shows only after
    // another UM_SETINFO.
    m_emblemName = CallSeamOr(GetUISessionSeam().makeEmblemFileName, std::string(), static_cast<int>(lparam),
                              static_cast<int>(extra1));
    return 0;
}

void UIEmblemWnd::OnDraw() {
    // The file is looked up at each draw, so an emblem that arrives after UM_SETINFO can still
    // appear.
    if (m_emblemName.empty() || !GetResMgr()->IsExist(m_emblemName.c_str())) return;
    if (!CallSeamOr(GetUISessionSeam().isGuildWarMap, false)) return;
    // The cast gives null for a resource of another type, and nothing is drawn.
    if (auto* emblem = dynamic_cast<CEmblemRes*>(GetResMgr()->Get(m_emblemName.c_str())))
        DrawBitmap(0, 0, &emblem->GetBitmap(), true);
}

// ---- UIWordDisplayWnd

UIWordDisplayWnd::UIWordDisplayWnd() { Create(kSignSize, kSignSize); }

void UIWordDisplayWnd::OnCreate(int, int) {}

// Passing true includes the player's own character, which the emblem sign leaves out.
void UIWordDisplayWnd::OnProcess() { FollowActor(*this, m_aid, true, m_lastX, m_lastY); }

int UIWordDisplayWnd::SendMsg(UIWindow*, int msg, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    if (msg == UM_SETINFO) m_aid = static_cast<uint32_t>(wparam);
    return 0;
}

void UIWordDisplayWnd::OnDraw() { DrawBitmap(0, 0, GetUIBitmap(kEnemyMarker), true); }
