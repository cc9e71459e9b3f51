/*
 * Turns an .imf image into one record per layer and action and answers lookups in it. Load hands
 * the file's bytes to Read, which empties the object, checks the version and then fills m_layers
 * together with the count tables m_maxAction and m_maxMotion. Getters that need a record reach it
 * through Find, bounded by m_layers, while GetLayerByPriority tests the fixed-size tables first.
 * After a refused Read the lookups give their empty results.
 */
#include "resource/imf_res.h"

#include "app/file/file.h"
#include "platform/base/byte_io.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes one motion takes in the file: priority, cx and cy at 4 bytes each.
constexpr size_t kMotionSize = 12;

}  // namespace

// A failed open returns before Read, so earlier contents stay.
bool CImfRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path, 0)) return false;
    return Read(file.GetBuf(), file.GetLength());
}

// The tables are zeroed too, because GetLayerByPriority indexes them for layers beyond m_layers.
void CImfRes::Clear() {
    m_layers.clear();
    std::memset(m_maxAction, 0, sizeof m_maxAction);
    std::memset(m_maxMotion, 0, sizeof m_maxMotion);
}

bool CImfRes::Read(const uint8_t* data, size_t size) {
    Clear();
    tol::ByteReader in(data, size);
    float version = 0;
    int32_t unused = 0, highest = 0;
    // A version that is not a number counts as too low.
    if (!in.f32(version) || !(version >= kLeastVersion)) return false;
    if (!in.i32(unused) || !in.i32(highest)) return false;
    // A negative highest index means no layers.
    const int64_t layerCount = highest < 0 ? 0 : static_cast<int64_t>(highest) + 1;
    // Layers index the fixed tables: a highest index of 14 gives 15 layers and passes, 15 is
    // refused.
    if (layerCount > kMaxLayer) return false;
    m_layers.resize(layerCount);
    for (int l = 0; l < layerCount; ++l) {
        int32_t actions = 0;
        // Every action has at least its 4-byte motion count, so a count the remaining bytes cannot
        // hold is refused before the resize.
        if (!in.i32(actions) || actions < 0 || actions > kMaxAction ||
            static_cast<size_t>(actions) * 4 > in.remaining()) {
            Clear();
            return false;
        }
        m_maxAction[l] = actions;
        m_layers[l].resize(actions);
        for (int a = 0; a < actions; ++a) {
            int32_t motions = 0;
            // The three unchecked reads per motion below rely on this test: with 120 bytes left,
            // 10 motions pass and 11 are refused.
            if (!in.i32(motions) || motions < 0 || static_cast<size_t>(motions) * kMotionSize > in.remaining()) {
                Clear();
                return false;
            }
            m_maxMotion[l][a] = motions;
            ImfAction& record = m_layers[l][a];
            record.priority.resize(motions);
            record.cx.resize(motions);
            record.cy.resize(motions);
            for (int m = 0; m < motions; ++m) {
                in.i32(record.priority[m]);
                in.i32(record.cx[m]);
                in.i32(record.cy[m]);
            }
        }
    }
    return true;
}

const ImfAction* CImfRes::Find(int layer, int action) const {
    if (layer < 0 || static_cast<size_t>(layer) >= m_layers.size()) return nullptr;
    const std::vector<ImfAction>& actions = m_layers[layer];
    if (action < 0 || static_cast<size_t>(action) >= actions.size()) return nullptr;
    return &actions[action];
}

int CImfRes::GetLayerByPriority(int priority, int action, int motion) const {
    // The priority also serves as a layer index into the tables. In a file of 3 layers, priority 5
    // finds a zero action count there and gives -1.
    if (priority < 0 || priority >= kMaxLayer || action < 0 || motion < 0 || m_layers.empty()) return -1;
    // The kMaxAction test must come before m_maxMotion is indexed by action.
    if (action >= m_maxAction[priority] || action >= kMaxAction || motion >= m_maxMotion[priority][action]) return -1;
    for (size_t l = 0; l < m_layers.size(); ++l) {
        // Layers may differ in their action and motion counts: each is bounded by its own.
        const ImfAction* record = Find(static_cast<int>(l), action);
        if (record && static_cast<size_t>(motion) < record->priority.size() && record->priority[motion] == priority)
            return static_cast<int>(l);
    }
    return -1;
}

ImfOffset CImfRes::GetOffset(int layer, int action, int motion) const {
    const ImfAction* record = Find(layer, action);
    // Read sizes cx and cy alike, so the test on cx covers both.
    if (!record || motion < 0 || static_cast<size_t>(motion) >= record->cx.size()) return {};
    return {record->cx[motion], record->cy[motion]};
}

int CImfRes::GetNumAction(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= m_layers.size()) return 0;
    return static_cast<int>(m_layers[layer].size());
}

int CImfRes::GetNumMotion(int layer, int action) const {
    const ImfAction* record = Find(layer, action);
    return record ? static_cast<int>(record->priority.size()) : 0;
}

int CImfRes::GetLongestMotion(int layer) const {
    int longest = 0;
    // An unknown layer has no actions, so the loop does not run and the result is 0.
    for (int a = 0; a < GetNumAction(layer); ++a) longest = std::max(longest, GetNumMotion(layer, a));
    return longest;
}

int CImfRes::GetPriority(int layer, int action, int motion) const {
    const ImfAction* record = Find(layer, action);
    if (!record || motion < 0 || static_cast<size_t>(motion) >= record->priority.size()) return -1;
    return record->priority[motion];
}

int32_t CImfRes::Checksum() const {
    // Unsigned, so that a sum past the int32 range wraps instead of overflowing.
    uint32_t sum = 0;
    // Negative offsets wrap to the right sum: priority 1, cx -2 and cy 5 add 4. Order does not
    // count, so the same values in other places give the same sum.
    for (const std::vector<ImfAction>& layer : m_layers)
        for (const ImfAction& action : layer)
            for (size_t m = 0; m < action.priority.size(); ++m)
                sum += static_cast<uint32_t>(action.priority[m]) + static_cast<uint32_t>(action.cx[m]) +
                       static_cast<uint32_t>(action.cy[m]);
    return static_cast<int32_t>(sum);
}
