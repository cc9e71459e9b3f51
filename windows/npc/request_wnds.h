// The yes-or-no windows a request opens (a trade, a party, a guild or an alliance
// invitation, a proposal, an adoption, a friend request, a star place, an item mix,
// an item that binds when worn) and the NPC shop's buy-or-sell choice. The answer goes
// back to the game mode as a mode message.
#pragma once

#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"
#include "ui/window_info.h"

class UITextViewer;

class UIChooseSellBuyWnd : public UIFrameWnd {
public:
    enum : int { ID_SELL = 164, ID_BUY = 165 };

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The viewer's text, replaced by the window's initialising message.
    void SetText(const std::string& text);
    void AddText(const std::string& text, int mode);

    int32_t m_requesterId = 0;
    UITextViewer* m_textViewer = nullptr;
};

class UIExchangeAcceptWnd : public UIChooseSellBuyWnd {
public:
    void OnCreate(int w, int h) override;
    void StoreInfo() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    EXCHANGEACCEPTWNDINFO* m_info = nullptr;

protected:
    // Accept (125) and refuse (126); what the rest of the tree answers.
    virtual void Answer(bool accept);
};

// The answer windows that only differ in their question and their answer.
class UIRequestAnswerWnd : public UIExchangeAcceptWnd {
public:
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    int32_t m_value = 0;   // the star-place kind, the mix value, the item's index
    int32_t m_value2 = 0;  // the friend's character id, the item's wear location

protected:
    void Answer(bool accept) override;
};

// Each request's own answer window: the shared behaviour above, told apart by its id.
class UIJoinPartyAcceptWnd : public UIRequestAnswerWnd {};
class UIJoinGuildAcceptWnd : public UIRequestAnswerWnd {};
class UIAllyGuildAcceptWnd : public UIRequestAnswerWnd {};
class UICoupleAcceptWnd : public UIRequestAnswerWnd {};
class UIBabyAcceptWnd : public UIRequestAnswerWnd {};
class UIJoinFriendAcceptWnd : public UIRequestAnswerWnd {};
class UIBabyAcceptWnd2 : public UIRequestAnswerWnd {};
class UIStarPlaceAcceptWnd : public UIRequestAnswerWnd {};
class UIYourItemWnd : public UIRequestAnswerWnd {};
class UIMixAcceptWnd : public UIRequestAnswerWnd {};

// The answer window of a window id (35, 70, 72, 104, 105, 109, 110, 119, 138, 163), or
// the buy-or-sell (25) and the trade request (32) windows; null for other ids.
UIWindow* NewRequestWindow(int id);
