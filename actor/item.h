// CItem: an item lying on the ground: its sprite, the pop-and-fall arc of a fresh drop,
// a periodic sparkle, the name the balloon shows and a pick rectangle of at least a
// minimum size, so that a tiny sprite can still be clicked.
#pragma once

#include <cstdint>
#include <string>

#include "actor/render_object.h"

struct GROUND_ITEM_INFO;

class CItem : public CRenderObject {
public:
    CItem();
    ~CItem() override = default;

    // Always true: the item lives until the handlers remove it.
    bool OnProcess() override;
    // Message 4 with a GROUND_ITEM_INFO; everything else is ignored.
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;
    void Render(const matrix& view) override;
    void RegisterPickInfo(const DrawnRect& rect, float x, float y) override;

    // The job the pick records of ground items carry.
    static constexpr int kPickJob = 25018;

    std::string m_name;
    int32_t m_itemId = 0;
    uint32_t m_objectId = 0;
    bool m_dropping = false;
    float m_dropSpeed = -0.6f;
    float m_dropStartY = 0;
    uint16_t m_kind = 0;
    std::string m_itemIdText;

private:
    void Place(const GROUND_ITEM_INFO& info);
};
