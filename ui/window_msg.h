// Every UI message id (UIWindow::SendMsg) and every window manager message type
// (UIWindowMgr::SendMsg), in one place. A window takes the shared ids and its own; the
// same number means different things to different windows, so the ids of one window
// or control are grouped under it. Each meaning has one name.
#pragma once

// Taken by every window and control (the base or the frame window handles them).
enum : int {
    UM_ENTER = 0,
    UM_ESCAPE = 1,
    UM_COMMAND = 6,
    UM_SCROLL = 7,
    UM_HSCROLL = 8,
    UM_PAGEUP = 9,
    UM_PAGEDOWN = 10,
    UM_SCROLLLEFT = 11,
    UM_SCROLLRIGHT = 12,
    UM_SETSTATE = 13,
    UM_RESIZE = 14,
    UM_SETCHATLINES = 15,
    UM_OPENCHAT = 16,
    UM_PROGRESS = 17,
    UM_SELECTUP = 18,
    UM_SELECTDOWN = 19,
    UM_TABSELECTED = 22,
    UM_REFRESHITEM = 23,
    UM_SETNAID = 28,
    UM_ADDENTRY = 31,
    UM_SETINFO = 34,
    UM_ADDCHAT = 37,
    UM_COMBOBOX_SELECTED = 39,
    UM_SETSELECT = 40,
    UM_CLEARMEMBER = 43,
    UM_ADDMEMBER = 44,
    UM_DELMEMBER = 45,
    UM_UPDATEMEMBER = 46,
    UM_MENUCOMMAND = 48,
    UM_ADDMSGBOXTEXT = 57,
    UM_UPDATE = 60,
    UM_SETCANDIDATE = 65,
    UM_SETCOMPOSITION = 66,
    UM_SETMENUOWNER = 83,
};

// The standard keys, from the manager to every frame window (the side arrows to the
// rename and the book window), and a key press from the main window to the input
// method's windows.
enum : int {
    UM_PAGEUPKEY = 3,
    UM_PAGEDOWNKEY = 4,
    UM_ARROWLEFT = 20,
    UM_ARROWRIGHT = 21,
    UM_KEYDOWN = 256,
};

// From the manager to every frame window (UIWindowMgr::BroadcastMsg, BroadcastMsg33).
enum : int {
    UM_BROADCAST = 2,  // w: the value; the chat window takes 2 as UM_CYCLECHATLINES
    UM_BROADCAST33 = 33,
};

// Manager message types (UIWindowMgr::SendMsg).
enum : int {
    UIWM_CHAT_ADD = 1,
    UIWM_CHAT_SETLINES = 2,
    UIWM_CHAT_OPEN = 3,
    UIWM_LOADING_PROGRESS = 4,
    UIWM_CHATROOM_ADD = 5,
    UIWM_CHAT_SAVELOG = 6,
    UIWM_CHATROOM_SAVELOG = 7,
    UIWM_CANDIDATE_SET = 8,
    UIWM_CANDIDATE_SET2 = 9,
    UIWM_CANDIDATE_CLOSE = 10,
    UIWM_WHISPER_OPEN = 14,
    UIWM_SETCURSORACTION = 15,  // the modes change the mouse cursor; the manager ignores it
    UIWM_SETCURSORFRAME = 16,   // likewise for the cursor's frame
    UIWM_CHAT_ADD2 = 19,
};

// What the controls report to their parent.
enum : int {
    UM_TEXTBUTTONCLICK = 98,  // w: the button's id, l: its user value
    UM_TEXTBUTTONRCLICK = 99,
    UM_BITMAPBUTTON2_CLICK = 100,  // w: the button's id
    UM_BITMAPBUTTON2_RCLICK = 101,
    UM_TABCAPTIONCHANGED = 116,  // also sent on every draw of a transparent control
    UM_DETACHTAB = 117,          // the tab strip is dragged; w: the selected tab
};

// Taken by single controls.
enum : int {
    UM_ADDTEXT = 29,    // the text viewer
    UM_BUILDMENU = 49,  // the member list
    // The image menu.
    UM_SETMENUWNDID = 102,
    UM_SETMENUMARKED = 105,
    UM_SETMENUDISABLED = 106,
};

// Taken by the login windows and the message boxes.
enum : int {
    UM_ADDNPCTEXT = 26,
    UM_SETFORMATTEXT = 67,  // a counting box's format text
    UM_INIT = 80,
    UM_ADDBITMAPBUTTON = 85,
    UM_SHOWCANCEL = 88,  // the wait box's Cancel button shows
    UM_SHOWEXIT = 89,
};

// Taken by the guild pages.
enum : int {
    UM_SELECTPAGE = 69,  // w: the page to show
};

// Taken by the party booking editor.
enum : int {
    UM_COPYBOOKING = 84,  // w: the recruitment window that takes the editor's wanted jobs
};

// Taken by the answer windows: the question's requester and its text.
enum : int {
    UM_INITJOINPARTY = 56,   // w: party id, l: party name
    UM_INITJOINGUILD = 73,   // w: guild id, l: guild name
    UM_INITALLYGUILD = 74,   // w: requester id, l: guild name
    UM_INITCOUPLE = 90,      // w: character id, l: name
    UM_INITREQUEST = 91,     // w: character id or the star-place kind, l: name
    UM_INITJOINFRIEND = 95,  // w: account id, l: character id, extra1: name
};

// Taken by the chat windows.
enum : int {
    UM_CYCLECHATLINES = 2,  // w 0: the next line count
    UM_SETCHATROOMID = 47,  // the password window: the room to join
    UM_SETRECTINFO = 53,    // the chat room window: its layout record
    UM_FOCUSCHATEDIT = 54,
    UM_REMOVEWHISPERNAME = 70,
    UM_ADDCHAT2 = 115,       // a chat line of UIWM_CHAT_ADD2; ignored
    UM_ATTACHSUBCHAT = 118,  // a sub-chat window asks to dock into the chat window
};

// Taken by the pop-up menu.
enum : int {
    UM_FITMENU = 30,
    UM_ADDSEPARATOR = 72,
};

// Taken by the item windows: the lists, the description, the card illustration, the
// book, the comparison bar, the amount dialog and the obtained-item notice.
enum : int {
    UM_SETDROPCNTTYPE = 13,
    UM_SHOWITEM = 24,  // w: the ITEM_INFO to show, l: the card-beyond-the-slots flag
    UM_SHOWOBTAINEDITEM = 36,
    UM_DROPITEM = 38,
    UM_SHOWCARDILLUST = 62,  // w: item id text, l: identified
    UM_SETCOMPAREITEM = 64,  // w: item id text, l: identified
    UM_SETOBTAINIDENTIFIED = 76,
    UM_SETNUMBER = 81,  // the count window: the number in the edit
    UM_OPENBOOK = 94,   // w: item id text, l: the pressed button's id
};

// Taken by the book reader: w is the page (0: the bookmark).
enum : int {
    UM_SHOWBOOKPAGE = 92,
    UM_READBOOKALOUD = 93,
    UM_STOPBOOKREADING = 114,
};

// Taken by the item service windows (spells, warps, identify, cards, monsters, making,
// mail) and the illustration.
enum : int {
    UM_SETSPELLPURPOSE = 27,  // the spell list
    UM_ADDCHOICE = 27,        // the choice and warp windows
    UM_SETSKILLID = 59,
    UM_CLEARLIST = 75,
    UM_MAKETARGET_ITEM = 75,  // the making window: the dropped item's id text
    UM_SETCARDITEM = 77,
    UM_SETILLUST = 78,
    UM_SETMONSTERINFO = 79,
    UM_WRITEMAIL = 103,  // w: the receiver's name or null
    UM_DROPMAILITEM = 104,
};

// Taken by the NPC dialogs, the request windows, the shops, the trade, the storage and
// the cash shop.
enum : int {
    UM_SHOWNEXTBTN = 25,
    UM_CLEARDLGBTN = 32,
    UM_SETSHOPMODE = 36,         // w: sell mode (or the cash flag of window 23; 1 the exchange of
                                 // the inventory in the second shop window), l: the cash flag
    UM_SETEXCHANGEPARTNER = 50,  // w: name, l: character id, extra1: level
    UM_TRADELOCKMINE = 51,
    UM_TRADELOCKOTHER = 52,
    UM_SETSTORECOUNT = 55,  // w: count, l: capacity; the cart window: refresh its numbers
    UM_SHOWCLOSEBTN = 63,
    UM_REMOVEBITMAPBUTTON = 86,
    UM_SETLIMITZENY = 119,
    UM_SETCASHPOINT = 120,
    UM_SETCASHITEMLIST = 121,
    UM_CASHBUYRESULT = 122,
};

// Taken by the skill, quest, status and short-cut windows.
enum : int {
    UM_SHOWTIP = 29,  // the tip of the day
    UM_UPDATESTATBUTTONS = 35,
    UM_USESHORTCUT = 41,  // w: slot, l: row
    UM_SHOWSKILLDESC = 61,
    UM_SETQUEST = 61,      // the quest detail window
    UM_SETSKILLINFO = 68,  // the talkie-box and graffiti windows: the skill record
    UM_USESKILL = 72,      // the skill windows' own request; w: the SkillInfo
};
