// Screen-space picking: while a frame is drawn every pickable object registers its
// screen rectangle, and the game mode then asks which record lies under the mouse.
// The records sit in a quadtree of CActorPickNode over the screen; the one root is
// program-wide (g_actorPickRoot).
#pragma once

#include <cstdint>
#include <vector>

// What an object registers; the pick tree owns it once added.
struct ActorPickInfo {
    float left = 0, top = 0, right = 0, bottom = 0;
    // Both are the object's screen depth plus its pick bias for actors; the hit with
    // the largest sum wins.
    float rank1 = 0, rank2 = 0;
    void* object = nullptr;  // the registering object, for the caller
    // Who it is: the object's id and shown job, the kind (0 actor, 1 ground item, 2 ground
    // skill, 3 pet, 4 companion) and the entry flag.
    uint32_t id = 0;
    int32_t job = 0;
    int32_t kind = 0;
    int32_t flag = 0;
};

class CActorPickNode {
public:
    CActorPickNode() = default;
    virtual ~CActorPickNode();
    CActorPickNode(const CActorPickNode&) = delete;
    CActorPickNode& operator=(const CActorPickNode&) = delete;

    // Clears the node, then makes depth levels of quadrants below it.
    void Build(int depth, int left, int top, int right, int bottom);
    // Drops this node's records and its children. The records are kept for
    // NewPickInfo: every pickable object registers one each frame.
    void Clear();
    // A blank record, one that Clear dropped when there is one.
    ActorPickInfo* NewPickInfo();
    // Takes ownership (of a record from NewPickInfo or new): the record goes to the
    // leaf under its top-left corner.
    void AddPickInfo(ActorPickInfo* info);
    // The record under (x, y), or null.
    ActorPickInfo* FindPickInfo(float x, float y) const;

    // Nothing calls these.
    int Quadrant(int x, int y) const;
    static bool IsInside(const ActorPickInfo& info, float x, float y);

    int32_t m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    // 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
    CActorPickNode* m_child[4] = {};
    std::vector<ActorPickInfo*> m_records;

private:
    // Moves the records of this node and those below it to spares.
    void TakeRecords(std::vector<ActorPickInfo*>& spares);

    std::vector<ActorPickInfo*> m_spare;
};

extern CActorPickNode g_actorPickRoot;
