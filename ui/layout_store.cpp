// The window layout, the interface options, the short-cut slots and the chosen skill
// levels in the registry, under the client's base key:
//   "\UIRectInfo"                  options and layout records, read at start, written at exit
//   "\ShortcutItem\<server name>"  the 36 short-cut slots of the character
//   "\SkillUseLevelInfo"           the use level chosen for each skill
// Every value is a DWORD except the short-cut names. Byte flags keep their flag in the
// low byte.
#include <bit>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "platform/os/registry.h"
#include "ui/ui_seams.h"
#include "ui/window_mgr.h"

namespace {

using tol::os::Hive;
using tol::os::RegKey;

constexpr char kRectInfoKey[] = "\\UIRectInfo";
constexpr char kShortcutKey[] = "\\ShortcutItem";
constexpr char kSkillUseLevelKey[] = "\\SkillUseLevelInfo";
// The test-server edition ("퀜비" in code page 949): all its servers share one key.
constexpr char kTestServerName[] = "\xB3\x90\xBA\xF1";
constexpr char kNothing[] = "nothing";
// The 36 slots form four pages of nine; slot 20 is on page 2.
constexpr int kShortcutSlots = 36;
constexpr int kShortcutsPerPage = 9;
// Saving pads or cuts a name to this size, and loading rejects a longer value.
constexpr size_t kShortcutNameBytes = 32;
constexpr uint32_t kMinimapTranslucent = 0xAAFFFFFF;
constexpr uint32_t kMinimapOpaque = 0xFFFFFFFF;

// One registry value of "\UIRectInfo" and the field it goes to.
struct Field {
    enum Kind { Int, Byte, Float, Colour } kind;
    std::string name;
    // ReadField and FieldValue cast this pointer by kind alone: int32_t for Int, uint8_t for Byte,
    // float for Float and uint32_t for Colour. A wrong pairing would compile and corrupt memory.
    // It points into the window manager, so the list must not outlive it.
    void* field;
    // Decides what ReadField does with an Int; the other kinds ignore it. AsStored leaves the
    // field alone when the value is missing, while the other two rules then write the number in
    // missing. OneIfSet also turns any stored value other than 0 into 1.
    enum Rule { AsStored, MissingTo, OneIfSet } rule = AsStored;
    int32_t missing = 0;
};

// ITEMWNDINFO becomes ITEMWNDINFO.X, .Y, .W and .H. No rule is given, so a side that is not stored
// keeps the number already in the record.
void AddRect(std::vector<Field>& f, const std::string& name, WndRect& r) {
    f.push_back({Field::Int, name + ".X", &r.x});
    f.push_back({Field::Int, name + ".Y", &r.y});
    f.push_back({Field::Int, name + ".W", &r.w});
    f.push_back({Field::Int, name + ".H", &r.h});
}

// Taking the field by int32_t reference lets the compiler check the type that the void pointer
// then loses.
void AddInt(std::vector<Field>& f, const std::string& name, int32_t& v, Field::Rule rule = Field::AsStored,
            int32_t missing = 0) {
    f.push_back({Field::Int, name, &v, rule, missing});
}

void AddByte(std::vector<Field>& f, const std::string& name, uint8_t& v) { f.push_back({Field::Byte, name, &v}); }

// Every value, in the order they are read and written.
std::vector<Field> RectInfoFields(UIWindowMgr& m) {
    // Loading and saving both walk this list, so a field added here is read and written without
    // further code. The strings are the stored names: changing one orphans the values that users
    // already have.
    WindowInfoRecords& r = m.m_rectInfo;
    std::vector<Field> f;
    f.push_back({Field::Float, "m_minimapZoomWnd", &m.m_minimapZoom});
    // Only a stored 0 turns this off; a missing value or any other number gives 1.
    AddInt(f, "M_ISDRAGALL", m.m_isDragAll, Field::OneIfSet, 1);
    AddInt(f, "M_ISDRAWCOMPASS", m.m_isDrawCompass, Field::MissingTo, 0);
    f.push_back({Field::Colour, "M_MINIMAPARGB", &m.m_minimapColor});
    AddInt(f, "M_CHATWNDSTATUS", m.m_chatWndStatus);
    AddInt(f, "M_CHATWNDHEIGHT", m.m_chatWndHeight);
    AddInt(f, "M_CHATWNDX", m.m_chatWndX);
    AddInt(f, "M_CHATWNDY", m.m_chatWndY);
    AddInt(f, "M_CHATWNDSHOW", m.m_chatWndShow);

    AddRect(f, "SAYDIALOGWNDINFO", r.sayDialog);
    AddRect(f, "CHOOSEWNDINFO", r.choose);
    AddRect(f, "BASICINFOWNDINFO", r.basicInfo);
    AddRect(f, "ITEMWNDINFO", r.item);
    AddInt(f, "ITEMWNDINFO.ORGHEIGHT", r.item.orgHeight);
    AddInt(f, "ITEMWNDINFO.CURTAB", r.item.curTab);
    AddInt(f, "ITEMWNDINFO.CURRADIO1", r.item.curRadio1);
    AddInt(f, "ITEMWNDINFO.CURRADIO2", r.item.curRadio2);
    AddInt(f, "ITEMWNDINFO.CURRADIO3", r.item.curRadio3);
    // This flag and the quest window's have no rule, so they keep their current value when
    // missing. The SHOW flags added with MissingTo become 0 instead.
    AddInt(f, "ITEMWNDINFO.SHOW", r.item.show);
    AddRect(f, "QUESTWNDINFO", r.quest);
    AddInt(f, "QUESTWNDINFO.ORGHEIGHT", r.quest.orgHeight);
    AddInt(f, "QUESTWNDINFO.CURTAB", r.quest.curTab);
    AddInt(f, "QUESTWNDINFO.SHOW", r.quest.show);
    AddRect(f, "STATUSWNDINFO", r.status);
    AddInt(f, "STATUSWNDINFO.ORGHEIGHT", r.status.orgHeight);
    AddInt(f, "STATUSWNDINFO.SHOW", r.status.show, Field::MissingTo, 0);
    AddRect(f, "EQUIPWNDINFO", r.equip);
    AddInt(f, "EQUIPWNDINFO.ORGHEIGHT", r.equip.orgHeight);
    AddInt(f, "EQUIPWNDINFO.SHOW", r.equip.show, Field::MissingTo, 0);
    AddRect(f, "OPTIONWNDINFO", r.option);
    AddInt(f, "OPTIONWNDINFO.ORGHEIGHT", r.option.orgHeight);
    AddInt(f, "OPTIONWNDINFO.SHOW", r.option.show, Field::MissingTo, 0);
    AddRect(f, "SHORTENITEMWNDINFO", r.shortenItem);
    AddInt(f, "SHORTENITEMWNDINFO.SHOW", r.shortenItem.show, Field::MissingTo, 0);
    AddRect(f, "SHORTCUTWNDINFO", r.shortcut);
    AddInt(f, "SHORTCUTWNDINFO.SHOW", r.shortcut.show, Field::MissingTo, 0);
    AddRect(f, "CHATROOMWNDINFO", r.chatRoom);
    AddRect(f, "ITEMSTOREWNDINFO", r.itemStore);
    AddByte(f, "ITEMSTOREWNDINFO.subWnd", r.itemStore.subWnd);
    // The page number goes before the side, as in ITEMSTOREWNDINFO_0.X.
    for (int page = 0; page < kItemStorePages; ++page)
        AddRect(f, "ITEMSTOREWNDINFO_" + std::to_string(page), r.itemStoreSub[static_cast<size_t>(page)]);
    AddByte(f, "ITEMSTOREWNDINFO.findWnd", r.itemStore.findWnd);
    AddRect(f, "ITEMSTOREFINDWNDINFO", r.itemStoreFind);
    AddRect(f, "BOOKINGLISTWNDINFO", r.bookingList);
    AddRect(f, "BOOKINGMBWNDINFO", r.bookingMb);
    AddRect(f, "BOOKINGWNDINFO", r.booking);
    AddRect(f, "BOOKINGMBCHECKWNDINFO", r.bookingMbCheck);
    AddRect(f, "ITEMSHOPWNDINFO", r.itemShop);
    AddRect(f, "ITEMSELLWNDINFO", r.itemSell);
    AddRect(f, "ITEMPURCHASEWNDINFO", r.itemPurchase);
    AddRect(f, "MESSENGERGROUPWNDINFO", r.messengerGroup);
    AddInt(f, "MESSENGERGROUPWNDINFO.SHOW", r.messengerGroup.show, Field::MissingTo, 0);
    // When not stored this becomes 1. It is the same field that hot-key actions 40 and 41 set to 0
    // or 1.
    AddInt(f, "MESSENGERGROUPWNDINFO.RADIO", r.messengerGroup.radio, Field::MissingTo, 1);
    AddRect(f, "EXCHANGEACCEPTWNDINFO", r.exchangeAccept);
    AddRect(f, "SKILLLISTWNDINFO", r.skillList);
    AddInt(f, "SKILLLISTWNDINFO.SHOW", r.skillList.show, Field::MissingTo, 0);
    AddRect(f, "MERCHANTITEMWNDINFO", r.merchantItem);
    AddInt(f, "MERCHANTITEMWNDINFO.SHOW", r.merchantItem.show, Field::MissingTo, 0);
    AddRect(f, "MERCHANTMIRRORITEMWNDINFO", r.merchantMirrorItem);
    AddRect(f, "MERCHANTSHOPMAKEWNDINFO", r.merchantShopMake);
    AddRect(f, "MERCHANTITEMSHOPWNDINFO", r.merchantItemShop);
    AddRect(f, "MERCHANTITEMMYSHOPWNDINFO", r.merchantItemMyShop);
    AddRect(f, "MERCHANTITEMPURCHASEWNDINFO", r.merchantItemPurchase);
    AddRect(f, "ITEMCOLLECTIONWNDINFO", r.itemCollection);
    AddRect(f, "COMBINEDCARDITEMCOLLECTIONWNDINFO", r.combinedCardItemCollection);
    AddRect(f, "ITEMPARAMCHANGEDISPLAYWNDINFO", r.itemParamChangeDisplay);
    AddRect(f, "PARTYSETTINGWNDINFO", r.partySetting);
    AddRect(f, "DETAILLEVELWNDINFO", r.detailLevel);
    AddRect(f, "WHISPERWNDINFO", r.whisper);
    AddRect(f, "FRIENDOPTIONWNDINFO", r.friendOption);
    AddRect(f, "ITEMCOMPOSITIONWNDINFO", r.itemComposition);
    AddRect(f, "ITEMIDENTIFYWNDINFO", r.itemIdentify);
    AddRect(f, "SUBCHATWNDST", r.subChatSt);
    AddRect(f, "SUBCHATWNDBT", r.subChatBt);
    AddByte(f, "CHATWNDSTICKON", m.m_chatWndStickOn);
    AddByte(f, "ONSTSUBCHAT", m.m_onStSubChat);
    AddByte(f, "ONBTSUBCHAT", m.m_onBtSubChat);
    // Only the position of this window is stored, not its size.
    AddInt(f, "MEMORIALDUNWND.X", m.m_memorialDunX);
    AddInt(f, "MEMORIALDUNWND.Y", m.m_memorialDunY);
    AddRect(f, "QUICKSLOTWNDINFO", r.quickSlot);
    AddRect(f, "BUYINGSTOREMAKEWNDINFO", r.buyingStoreMake);
    AddRect(f, "BUYINGSTOREMIRRORITEMWNDINFO", r.buyingStoreMirrorItem);
    AddRect(f, "BUYINGSTOREITEMMYSHOPWNDINFO", r.buyingStoreItemMyShop);
    AddRect(f, "BUYINGSTOREITEMSHOPWNDINFO", r.buyingStoreItemShop);
    AddRect(f, "BUYINGSTOREITEMSELLWNDINFO", r.buyingStoreItemSell);
    AddRect(f, "BUYINGSTOREMIRRORSELLLISTWNDINFO", r.buyingStoreMirrorSellList);
    return f;
}

// Reads one value into its field. Float and Byte fields, and Int fields without a rule, are
// untouched when the value is missing, so whatever was set before loading acts as their default.
void ReadField(const RegKey& key, const Field& f) {
    uint32_t v = 0;
    const bool found = key.QueryDword(f.name, v);
    switch (f.kind) {
    case Field::Float:
        // The DWORD holds the bits of the float, not a rounded number: 0x3F800000 reads as 1.0.
        if (found) *static_cast<float*>(f.field) = std::bit_cast<float>(v);
        return;
    case Field::Byte:
        if (found) *static_cast<uint8_t*>(f.field) = static_cast<uint8_t>(v & 0xFF);
        return;
    // This kind writes its field even when nothing is stored, and any value but opaque white
    // becomes translucent: 0x80FFFFFF reads as 0xAAFFFFFF.
    case Field::Colour:
        // Two states only: opaque white or translucent white.
        *static_cast<uint32_t*>(f.field) = found && v == kMinimapOpaque ? kMinimapOpaque : kMinimapTranslucent;
        return;
    case Field::Int: {
        auto& out = *static_cast<int32_t*>(f.field);
        if (!found) {
            // OneIfSet passes this test too, which is how a missing M_ISDRAGALL becomes 1.
            if (f.rule != Field::AsStored) out = f.missing;
            return;
        }
        out = f.rule == Field::OneIfSet ? (v != 0 ? 1 : 0) : static_cast<int32_t>(v);
        return;
    }
    }
}

// The value a field is stored as.
std::pair<std::string, tol::os::RegValue> FieldValue(const Field& f) {
    // Mirrors the casts in ReadField, so a new kind has to be added to both switches.
    uint32_t v = 0;
    switch (f.kind) {
    case Field::Float: v = std::bit_cast<uint32_t>(*static_cast<const float*>(f.field)); break;
    case Field::Byte: v = *static_cast<const uint8_t*>(f.field); break;
    case Field::Colour: v = *static_cast<const uint32_t*>(f.field); break;
    // A negative number survives the trip: -1 is stored as 0xFFFFFFFF and cast back to -1 on
    // loading.
    case Field::Int: v = static_cast<uint32_t>(*static_cast<const int32_t*>(f.field)); break;
    }
    return {f.name, tol::os::DwordValue(v)};
}

// Calls serverName without testing it, and an empty std::function would throw, so callers check
// HasShortcutSlots first. The test-server name is searched for anywhere in the server's name, and
// every match leads to one key.
std::string ShortcutKeyPath(const UISessionSeam& session) {
    const std::string server = session.serverName();
    const bool testServer = server.find(kTestServerName) != std::string::npos;
    return g_regPath + kShortcutKey + "\\" + (testServer ? std::string(kTestServerName) : server);
}

// The three numbers follow the prefix with nothing between them: slot 12, service number 6 and
// character slot 2 give SITEM1262. Loading and saving both build names here, so a change of format
// would lose the stored slots. The longer prefix in use has 17 characters, which leaves room for
// three full-length ints in the buffer.
std::string SlotValueName(const char* prefix, int slot, int charSlot) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%d%d%d", prefix, slot, ServiceNumber(g_serviceType), charSlot);
    return name;
}

// The three ranges of skills whose level the player may pick.
struct SkillRange {
    int first, last;
    // Pointers to members of the seam let one loop serve all three ranges; they are applied to a
    // session as (session.*range.set)(id, level).
    std::function<void(int, int)> UISessionSeam::*set;
    std::function<int(int)> UISessionSeam::*get;
};
// Both ends are included, so the ranges hold 2538, 45 and 243 ids, 2826 in all.
constexpr SkillRange kSkillRanges[] = {
    {1, 2538, &UISessionSeam::setSkillUseLevel, &UISessionSeam::skillUseLevel},
    {8000, 8044, &UISessionSeam::setHomunSkillUseLevel, &UISessionSeam::homunSkillUseLevel},
    {8200, 8442, &UISessionSeam::setMercSkillUseLevel, &UISessionSeam::mercSkillUseLevel},
};

// The session keeps the short-cut slots and the skill levels; the parts come
// together, so without any of them nothing is read or written.
bool HasShortcutSlots(const UISessionSeam& s) {
    // An empty std::function tests as false, so a single absent one switches off both loading and
    // saving of the slots. The code behind this check calls them without further tests.
    return s.resetShortcutNames && s.clearShortcutSkillLevels && s.setShortcutPage && s.setShortcutName &&
           s.setShortcutSlot && s.setShortcutSkillLevel && s.shortcutName && s.shortcutSkillLevel && s.serverName &&
           s.charSlot;
}

bool HasSkillUseLevels(const UISessionSeam& s) {
    for (const SkillRange& range : kSkillRanges)
        if (!(s.*range.set) || !(s.*range.get)) return false;
    // The loop has covered the setter and getter of each range; these three serve all ranges.
    return s.skillIdName && s.isLevelUseSkill && s.charSlot;
}

}  // namespace

// Sets the defaults once at most. The pending flag is cleared on the first call, so a later failed
// load cannot reset a layout already in use.
void UIWindowMgr::SetDefaultRectInfo() {
    if (!m_rectInfoDefaultsPending) return;
    m_rectInfoDefaultsPending = false;
    m_rectInfo.SetDefaults();
}

void UIWindowMgr::LoadUIRectInfo() {
    RegKey key;
    // The defaults are applied here only when the key cannot be opened. If it opens but lacks some
    // values, the rules in ReadField decide field by field.
    if (!key.Open(Hive::LocalMachine, g_regPath + kRectInfoKey)) {
        SetDefaultRectInfo();
        return;
    }
    for (const Field& f : RectInfoFields(*this)) ReadField(key, f);
}

void UIWindowMgr::SaveUIRectInfo() {
    RegKey key;
    // If the key cannot be created, the layout is not saved and the caller is not told.
    if (!key.Create(Hive::LocalMachine, g_regPath + kRectInfoKey)) return;
    // One rewrite of the hive for the whole layout: a value at a time costs a
    // synced rewrite each, and a kill part-way would leave old and new mixed.
    std::vector<std::pair<std::string, tol::os::RegValue>> values;
    for (const Field& f : RectInfoFields(*this)) values.push_back(FieldValue(f));
    key.SetValues(values);
}

void UIWindowMgr::LoadShortcutItem() {
    const UISessionSeam& session = GetUISessionSeam();
    if (!HasShortcutSlots(session)) return;
    RegKey key;
    // Opening comes before the resets below, so a character without a stored key keeps the slots
    // the session already holds.
    if (!key.Open(Hive::LocalMachine, ShortcutKeyPath(session))) return;
    session.resetShortcutNames();
    session.clearShortcutSkillLevels();
    const int charSlot = session.charSlot();
    for (int i = 0; i < kShortcutSlots; ++i) {
        // The page is selected before the setters run, yet they are given the full slot index, 0
        // to 35, not the place within the page.
        session.setShortcutPage(i / kShortcutsPerPage);
        std::string text;
        const auto value = key.Query(SlotValueName("SITEM", i, charSlot));
        // A value that is missing, of another type or longer than 32 bytes leaves text empty.
        const bool read = value && value->type == tol::os::RegType::String && value->data.size() <= kShortcutNameBytes;
        if (read) {
            text.assign(value->data.begin(), value->data.end());
            // Cuts the text at its first zero byte, which removes the padding added on saving. A
            // name that fills all 32 bytes has no zero of its own, but c_str supplies one and
            // strlen stops there.
            text.resize(std::strlen(text.c_str()));
        }
        if (!read) session.setShortcutName(kNothing, i);
        // A leading '#' marks a skill. Such a slot is filled by setShortcutSlot, which needs the
        // level and so has to wait until that has been read; any other text is set as a name
        // straight away.
        const bool skill = !text.empty() && text[0] == '#';
        if (!skill) session.setShortcutName(text, i);
        uint32_t level = 0;
        key.QueryDword(SlotValueName("S_SKILL_USE_LEVEL", i, charSlot), level);
        session.setShortcutSkillLevel(static_cast<int>(level), i);
        if (skill) session.setShortcutSlot(text, static_cast<int>(level), i);
    }
    // The loop ends with page 3 selected, so the first page is put back.
    session.setShortcutPage(0);
}

void UIWindowMgr::SaveShortcutItem() {
    const UISessionSeam& session = GetUISessionSeam();
    if (!HasShortcutSlots(session)) return;
    RegKey key;
    if (!key.Create(Hive::LocalMachine, ShortcutKeyPath(session))) return;
    const int charSlot = session.charSlot();
    std::vector<std::pair<std::string, tol::os::RegValue>> values;
    for (int i = 0; i < kShortcutSlots; ++i) {
        // The name goes out as a 32-byte zero-padded text.
        std::string name = session.shortcutName(i);
        // A five-character name gets 27 zero bytes, and one longer than 32 is cut. The size is
        // fixed, so the stored bytes need not end in a zero.
        name.resize(kShortcutNameBytes, '\0');
        values.push_back({SlotValueName("SITEM", i, charSlot),
                          tol::os::RegValue{tol::os::RegType::String, std::vector<uint8_t>(name.begin(), name.end())}});
        values.push_back({SlotValueName("S_SKILL_USE_LEVEL", i, charSlot),
                          tol::os::DwordValue(static_cast<uint32_t>(session.shortcutSkillLevel(i)))});
    }
    // Writes 72 values in a single call, a name and a level for each slot.
    key.SetValues(values);
}

void UIWindowMgr::LoadSkillUseLevelInfo() {
    const UISessionSeam& session = GetUISessionSeam();
    // Returns before anything is changed; the same holds when the key cannot be opened.
    if (!HasSkillUseLevels(session)) return;
    RegKey key;
    if (!key.Open(Hive::LocalMachine, g_regPath + kSkillUseLevelKey)) return;
    // The character slot is appended to the skill's name, so each slot has its own set of levels
    // under the one key.
    const std::string charSlot = std::to_string(session.charSlot());
    for (const SkillRange& range : kSkillRanges) {
        for (int id = range.first; id <= range.last; ++id) {
            uint32_t level = 0;
            // A level stored for a skill that isLevelUseSkill rejects is ignored. The setter below
            // runs for each id either way, so levels left in the session by another character are
            // overwritten with 0.
            if (!key.QueryDword(session.skillIdName(id) + charSlot, level) || !session.isLevelUseSkill(id)) level = 0;
            (session.*range.set)(id, static_cast<int>(level));
        }
    }
}

// Stores a value for each id in the ranges, zeros included, so a level that has been reset also
// replaces the old one in the registry. Skills are not filtered here; that happens on loading.
void UIWindowMgr::SaveSkillUseLevelInfo() {
    const UISessionSeam& session = GetUISessionSeam();
    if (!HasSkillUseLevels(session)) return;
    RegKey key;
    if (!key.Create(Hive::LocalMachine, g_regPath + kSkillUseLevelKey)) return;
    const std::string charSlot = std::to_string(session.charSlot());
    std::vector<std::pair<std::string, tol::os::RegValue>> values;
    for (const SkillRange& range : kSkillRanges) {
        for (int id = range.first; id <= range.last; ++id) {
            const auto level = static_cast<uint32_t>((session.*range.get)(id));
            values.push_back({session.skillIdName(id) + charSlot, tol::os::DwordValue(level)});
        }
    }
    // All the levels go out in one call, for the reason given in SaveUIRectInfo.
    key.SetValues(values);
}
