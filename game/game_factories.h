// The look of each kind of message effect the game mode makes: its sprite and act
// files, the type its owner message gives it and the act action it starts with.
#pragma once

#include <string>

struct MsgEffectLook {
    std::string spr;
    std::string act;
    int type = 0;
    int action = 0;
};

// Kinds 0 to 42; any other kind is the plain message sprite of type 0.
MsgEffectLook GetMsgEffectLook(int kind);
