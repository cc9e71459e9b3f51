// Model definitions (.rma, folder "model\"): a text file of "#" keys that ties the
// actions of a 3D actor to the animated model files (.rsx) that play them, and sets a
// few interior-view values.
#pragma once

#include "resource/res.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct RmaAction {
    int32_t first = -1;  // -1: the action is not defined
    int32_t second = -1;
    int32_t third = 4;
    std::vector<int32_t> further;
};

class CRmaRes : public CRes {
public:
    // Action numbers from 0 below this; a line naming another is a syntax error.
    static constexpr int32_t kMaxAction = 1024;

    CRmaRes() = default;

    std::unique_ptr<CRes> Clone() const override { return std::make_unique<CRmaRes>(); }
    // false only when the file is not there.
    bool Load(const char* path) override;
    // The file image as Load reads it: text up to its first zero byte.
    void Read(const uint8_t* data, size_t size);
    void Reset() override;

    // The model file of an action, through its model index; empty when it has none.
    const char* GetRsxName(int action) const;
    // -1 for an action outside the table.
    int GetFirstValue(int action) const;
    int GetSecondValue(int action) const;
    // 4 for an action outside the table.
    int GetThirdValue(int action) const;
    // The first further value, -1 when there is none.
    int GetFurtherValue(int action) const;
    bool HasFurtherValue(int action, int value) const;
    // Inside the table and its first value set.
    bool IsActionDefined(int action) const;

    std::vector<RmaAction> m_actions;
    std::vector<std::string> m_rsxNames;
    std::vector<int32_t> m_rsxIndex;  // per action; -1 when no model name came before it
    float m_interiorZoom = 1.0f;
    float m_shadowZoom = 1.0f;
    int32_t m_interiorOffsetX = 0;
    int32_t m_interiorOffsetY = 0;
    int32_t m_interiorFrames[2] = {0, 0};

private:
    const RmaAction* Find(int action) const;
};
