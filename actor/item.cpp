/*
 * Places a ground item from the server's record and keeps its fall, sparkle and pick rectangle up
 * to date. AM_APPEAR must come first: it sets the position, sprite, name and start time that
 * OnProcess and Render work from. OnProcess derives both the arc and the sparkle from the time
 * since that start, not from a count of ticks.
 */
#include "actor/item.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "actor/actor_info.h"
#include "actor/actor_world.h"
#include "app/msg_str.h"
#include "platform/os/clock.h"
#include "render/renderer.h"
#include "session/item_info.h"
#include "session/session.h"
#include "world/pick_node.h"
#include "world/world.h"

CItem::CItem() {
    m_zoom = 1.0f;
    m_isPickable = 1;
    m_shadowOn = 1;
    m_flashColor = 0xFFFFFF00u;
}

void CItem::Place(const GROUND_ITEM_INFO& info) {
    m_objectId = static_cast<uint32_t>(info.objectId);
    NoteObjectIdChange(this);
    // The id field may be full with no terminator, so the length is bounded by the field's size.
    m_itemIdText.assign(info.itemId, strnlen(info.itemId, sizeof info.itemId));
    const float size = actor::CellSize();
    float cx = 0, cz = 0;
    actor::CellToWorld(info.x, info.y, cx, cz);
    // The cell's low corner plus the sub-cell in sixteenths.
    m_pos.x = cx - size / 2.0f + size * static_cast<float>(info.subX) / 16.0f;
    // Subtracting half a cell moves from the centre to the low corner; a sub-cell of 4 then adds a
    // quarter of a cell, and 8 lands on the centre again.
    m_pos.z = cz - size / 2.0f + size * static_cast<float>(info.subY) / 16.0f;
    m_pos.y = actor::GroundHeight(m_pos.x, m_pos.z);
    m_dropping = info.dropping != 0;
    if (m_dropping) {
        // Smaller y is higher, so a fresh drop starts 15 units above the ground with an upward
        // speed.
        m_pos.y -= 15.0f;
        m_dropSpeed = -0.6f;
    }
    // Taken after the lift, because the arc in OnProcess is measured from the raised point.
    m_dropStartY = m_pos.y;
    const char* base = g_session.GetItemSpriteName(m_itemIdText.c_str(), info.identified);
    const std::string stem = base ? base : "";
    SetSprite((stem + ".spr").c_str());
    SetAct((stem + ".act").c_str());
    m_itemId = std::atoi(m_itemIdText.c_str());
    m_kind = info.kind;
    ITEM_INFO item;
    item.m_itemName = m_itemIdText;
    item.m_isIdentified = info.identified;
    m_name = FormatMsgText(MsgStr(183), "sd", item.GetFullName().c_str(), static_cast<int>(info.count));
    GetAct();
    m_motionStartTime = tol::os::timeGetTime();
}

int CItem::SendMsg(CGameObject*, int msg, intptr_t a1, intptr_t, intptr_t) {
    if (msg != AM_APPEAR || !a1) return 0;
    Place(*reinterpret_cast<const GROUND_ITEM_INFO*>(a1));
    return 1;
}

bool CItem::OnProcess() {
    const float t = static_cast<float>(tol::os::timeGetTime() - m_motionStartTime) / 24.0f;
    // Time runs in units of 24 ms. The sparkle is on for units 90 and 91 of each 92, about 48 ms
    // in every 2.2 seconds.
    m_flashOn = static_cast<int>(t) % 92 > 89 ? 1 : 0;
    if (m_dropping) {
        // Computed afresh from the start height, so uneven ticks do not change the path. On level
        // ground the item rises for about 3.6 units and lands after about 17.5, or 420 ms.
        m_pos.y = m_dropStartY + t * (m_dropSpeed + t * 0.083f);
        const float ground = actor::GroundHeight(m_pos.x, m_pos.z);
        // y grows downward: past the ground means the arc has landed.
        if (ground < m_pos.y) {
            m_pos.y = ground;
            m_dropping = false;
        }
    }
    return true;
}

void CItem::Render(const matrix& view) {
    if (!m_isVisible) return;
    DrawShadow(view, 0.4f * m_zoom);
    DrawSprite(view, 0);
}

void CItem::RegisterPickInfo(const DrawnRect& rect, float x, float y) {
    if (m_isPickable) {
        auto* info = g_actorPickRoot.NewPickInfo();
        // A mirrored sprite can have its left and right exchanged; the width below needs them in
        // order.
        info->left = std::min(rect.left, rect.right);
        info->right = std::max(rect.left, rect.right);
        info->top = rect.top;
        info->bottom = rect.bottom;
        info->rank1 = rect.depth + 300.0f;
        info->rank2 = rect.depth + 300.0f;
        info->object = this;
        info->id = m_objectId;
        info->job = kPickJob;
        info->kind = 1;
        info->flag = 0;
        static const float minimum = 34.0f * (g_renderer ? g_renderer->GetXFactor() : 1.0f);
        const float w = info->right - info->left;
        if (w < minimum) {
            // Grows equally on both sides to stay centred: a width of 10 against a minimum of 34
            // gains 12 on each side.
            info->left -= (minimum - w) / 2.0f;
            info->right += (minimum - w) / 2.0f;
        }
        const float h = info->bottom - info->top;
        if (h < minimum) {
            info->top -= (minimum - h) / 2.0f;
            info->bottom += (minimum - h) / 2.0f;
        }
        g_actorPickRoot.AddPickInfo(info);
    }
    SetScreenPos(x, y);
}
