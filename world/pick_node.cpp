/*
 * Sorts screen rectangles into the leaves of a quadtree and finds the one under a point. Build
 * lays out the quadrants, AddPickInfo files a record in a leaf, and FindPickInfo searches from the
 * point's own quadrant outwards. Clear gathers the records into the spare list of the node it is
 * called on, where NewPickInfo takes them again, so both belong on the same node.
 */
#include "world/pick_node.h"

CActorPickNode g_actorPickRoot;

CActorPickNode::~CActorPickNode() {
    Clear();
    for (ActorPickInfo* info : m_spare) delete info;
}

void CActorPickNode::TakeRecords(std::vector<ActorPickInfo*>& spares) {
    spares.insert(spares.end(), m_records.begin(), m_records.end());
    m_records.clear();
    for (CActorPickNode* child : m_child)
        if (child) child->TakeRecords(spares);
}

void CActorPickNode::Clear() {
    // Must come before the children are deleted, as their destructors delete the records they
    // still hold.
    TakeRecords(m_spare);
    for (CActorPickNode*& child : m_child) {
        delete child;
        child = nullptr;
    }
}

ActorPickInfo* CActorPickNode::NewPickInfo() {
    if (m_spare.empty()) return new ActorPickInfo;
    ActorPickInfo* info = m_spare.back();
    m_spare.pop_back();
    *info = ActorPickInfo{};
    return info;
}

void CActorPickNode::Build(int depth, int left, int top, int right, int bottom) {
    Clear();
    m_left = left, m_top = top, m_right = right, m_bottom = bottom;
    if (depth <= 0) return;
    // Both edges of a quadrant are inclusive, hence the + 1: 0..799 splits into 0..399 and
    // 400..799, and Quadrant sends 399 left and 400 right.
    const int midX = (left + right) / 2, midY = (top + bottom) / 2;
    const int rects[4][4] = {{left, top, midX, midY},
                             {midX + 1, top, right, midY},
                             {midX + 1, midY + 1, right, bottom},
                             {left, midY + 1, midX, bottom}};
    for (int i = 0; i < 4; ++i) {
        m_child[i] = new CActorPickNode;
        m_child[i]->Build(depth - 1, rects[i][0], rects[i][1], rects[i][2], rects[i][3]);
    }
}

int CActorPickNode::Quadrant(int x, int y) const {
    const int midX = (m_left + m_right) / 2, midY = (m_top + m_bottom) / 2;
    if (x > midX) return y > midY ? 2 : 1;
    return y > midY ? 3 : 0;
}

bool CActorPickNode::IsInside(const ActorPickInfo& info, float x, float y) {
    return info.left < x && x < info.right && info.top < y && y < info.bottom;
}

void CActorPickNode::AddPickInfo(ActorPickInfo* info) {
    if (!info) return;
    CActorPickNode* node = this;
    while (node->m_child[0])
        node = node->m_child[node->Quadrant(static_cast<int>(info->left), static_cast<int>(info->top))];
    node->m_records.push_back(info);
}

ActorPickInfo* CActorPickNode::FindPickInfo(float x, float y) const {
    if (m_child[0]) {
        const int q = Quadrant(static_cast<int>(x), static_cast<int>(y));
        if (ActorPickInfo* found = m_child[q]->FindPickInfo(x, y)) return found;
        // Records are filed by their top-left corner, so one reaching over the point may sit in
        // another quadrant. These are asked only when the point's own quadrant has no hit.
        for (int i = 0; i < 4; ++i) {
            if (i == q) continue;
            if (ActorPickInfo* found = m_child[i]->FindPickInfo(x, y)) return found;
        }
        return nullptr;
    }
    ActorPickInfo* best = nullptr;
    float bestSum = 0.0f;
    for (ActorPickInfo* info : m_records) {
        if (!IsInside(*info, x, y)) continue;
        const float sum = info->rank1 + info->rank2;
        // A sum of 0 or less is never picked, and on a tie the record added first stays.
        if (sum > bestSum) {
            best = info;
            bestSum = sum;
        }
    }
    return best;
}
