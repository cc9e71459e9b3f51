// The mailbox (UIMailListWnd, window 117): the player's mails seven to a page, and the
// form that writes one with an attached item or amount of zeny. It only shows the
// session's mail list; opening a mail, asking for the list, attaching and sending go
// to the game mode.
#pragma once

#include <cstdint>
#include <string>

#include "session/item_info.h"
#include "ui/frame_wnd.h"

class UIBitmapButton;
class UIEditCtrl;
class UIStaticText;
class UITextButton;

class UIMailListWnd : public UIFrameWnd {
public:
    static constexpr int kRowsPerPage = 7;
    static constexpr int kPrevPage = 257, kNextPage = 258, kSenderButton = 263, kTitleButton = 264;
    static constexpr int kSendButton = 246, kCancelButton = 248, kZenyInputButton = 249, kZenySetButton = 250;
    enum Face : int32_t { kList = 0, kWriting = 1 };
    // wparam of UM_UPDATE from the mail handlers: a new list arrived (the list face,
    // unless write-only), or the server refused a send (the form reset, not full).
    static constexpr intptr_t kNewList = 1, kSendRefused = 2;

    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // Pages a number of mails fill.
    static int PageCount(int mails);
    // Writing is offered by every service but three.
    static bool MayWrite();
    // The writing face, to a receiver when one is given (UM_WRITEMAIL).
    void WriteTo(const std::string& receiver);
    // Empties the writing form (the title and text too when full).
    void ResetWriteForm(bool full);
    bool HasAttachment() const { return m_attached.m_itemIndex != 0; }
    // The square the attached item stands in, in window coordinates.
    static bool InAttachmentSquare(int x, int y);

    UITextButton* m_senders[kRowsPerPage] = {};
    UITextButton* m_titles[kRowsPerPage] = {};
    UITextButton* m_prev = nullptr;
    UITextButton* m_next = nullptr;
    UIEditCtrl* m_receiver = nullptr;
    UIEditCtrl* m_title = nullptr;
    UIEditCtrl* m_zenyEdit = nullptr;
    UIEditCtrl* m_body = nullptr;
    UIBitmapButton* m_zenyInput = nullptr;
    UIBitmapButton* m_zenySet = nullptr;
    UIBitmapButton* m_send = nullptr;
    UIBitmapButton* m_cancel = nullptr;
    UIStaticText* m_zenyLabel = nullptr;
    int32_t m_face = kList;
    int32_t m_writeOnly = 0;
    int32_t m_page = 1;
    int32_t m_pageCount = 0;
    int32_t m_zenyEntry = 0;
    ITEM_INFO m_attached;  // m_num is the attached amount

private:
    void Layout();
    void Send();
    void SetZeny();
    void DropItem();
    void ShowAttachment();
};
