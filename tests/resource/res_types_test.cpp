#include "resource/res_types.h"

#include "app/file/res_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using TypeList = std::vector<std::pair<std::string, std::string>>;

// The type table: extension and folder, in the order that gives each its type index.
const TypeList kTypeTable = {
    {"act", "sprite\\"},
    {"rma", "model\\"},
    {"gat", ""},
    {"bmp", "texture\\"},
    {"tga", "texture\\"},
    {"jpg", "texture\\"},
    {"ebm", "..\\_tmpEmblem\\"},
    {"str", "texture\\effect\\"},
    {"gnd", ""},
    {"imf", "imf\\"},
    {"rsm", "model\\"},
    {"rsx", "model\\"},
    {"gr2", "model\\3dmob\\"},
    {"pal", "palette\\"},
    {"spr", "sprite\\"},
    {"wav", "wav\\"},
    {"rsw", ""},
};

TEST(ResourceTypes, RegistersEveryTypeInTableOrder) {
    CResMgr mgr;
    EXPECT_TRUE(mgr.Types().empty());
    RegisterResourceTypes(mgr);
    EXPECT_EQ(mgr.Types(), kTypeTable);
}

TEST(ResourceTypes, ASecondCallRegistersNothingMore) {
    CResMgr mgr;
    RegisterResourceTypes(mgr);
    RegisterResourceTypes(mgr);
    EXPECT_EQ(mgr.Types(), kTypeTable);
}

TEST(ResourceTypes, TheProgramsManagerHasThemBeforeAnyTestRuns) {
    // The test programs register them in their main, as the wiring does for the client.
    EXPECT_EQ(GetResMgr()->Types(), kTypeTable);
}

}  // namespace
