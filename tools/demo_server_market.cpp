// The demo's auction house and party booking board. Saying "auction" in chat opens the
// auction window (and "mailbox" the mailbox); its searches page through ten demo
// auctions five at a time, bids raise the price, and the player's own goods can be put
// up, ended and withdrawn. The booking board holds three advertisers of the demo map
// and takes the player's own advertisement.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/base/byte_io.h"
#include "tools/demo_server.h"
#include "tools/demo_server_client.h"
#include "tools/party_booking_writer.h"

namespace tol::tools {
namespace {

constexpr size_t kAuctionsPerPage = 5;
constexpr uint16_t kKnife = 1201, kGuard = 2101, kCard = 4001, kPotion = 501;
// Names the player's advertisement in the added, changed and removed packets alike, so it must be
// the same in all of them and differ from the demo adverts' 901 to 903.
constexpr int32_t kOwnBookingKey = 900;
constexpr uint16_t kDemoMapLocation = 0x0100;  // the demo region's first map
// 0x0250 answers: the item is up, the bid is placed, the bid is too low.
constexpr uint8_t kRegistered = 1, kBidPlaced = 6, kBidTooLow = 7;

const char* ItemName(uint16_t item) {
    switch (item) {
    case kKnife: return "Knife";
    case kGuard: return "Guard";
    case kCard: return "Demo_Card";
    case kPotion: return "Red Potion";
    default: return "";
    }
}

// Gives ten auctions with the ids 41 to 50, each with a buy-now of five times its price. Kind 0
// has six of them, one more than a page holds, so a search of that single class already has a
// second page.
std::vector<DemoAuction> SeedAuctions() {
    std::vector<DemoAuction> list;
    int32_t id = 41;
    auto add = [&](int kind, uint16_t item, int32_t type, int16_t amount, int32_t price, const char* seller) {
        list.push_back({id++, kind, item, type, amount, price, price * 5, seller, ""});
    };
    // Prices run from 2000 to 4500 in steps of 500, and the two sellers take turns.
    for (int i = 0; i < 6; ++i) add(0, kGuard, 5, 1, 2000 + 500 * i, i % 2 ? "Old Friend" : kDemoWhisperName);
    add(1, kKnife, 4, 1, 1000, kDemoWhisperName);
    add(1, kKnife, 4, 1, 1800, "Old Friend");
    add(2, kCard, 6, 1, 800, kDemoWhisperName);
    add(3, kPotion, 0, 5, 50, "Old Friend");
    return list;
}

void WriteAuction(ByteWriter& w, const DemoAuction& a) {
    // Worked out at each write: the end is one day (86400 seconds) after the list is made, so it
    // moves on with every search.
    const uint32_t ends = static_cast<uint32_t>(std::time(nullptr)) + 86400;
    w.i32(a.id).fixedString(a.seller, 24).u16(a.item).i32(a.itemType).i16(a.amount).u8(1).u8(0).u8(0).zeros(8);
    w.i32(a.price).i32(a.buyNow).fixedString(a.buyer, 24).u32(ends);
}

PartyBookingRecord Advert(int32_t key, const char* name, int16_t level, PartyBookingJobs jobs) {
    return BookingRecord(key, kDemoMapLocation, level, jobs, name);
}

}  // namespace

// Takes what follows the first " : " of a chat line, or the whole line if there is none. "Name :
// auction" opens the auction window; "Name : auction please" opens nothing, as the text must match
// in full.
void DemoServer::OnMarketChat(Client& c, const std::string& line) {
    const size_t said = line.find(" : ");
    const std::string text = said == std::string::npos ? line : line.substr(said + 3);
    uint16_t open = 0;
    if (text == "auction") open = 0x025F;
    if (text == "mailbox") open = 0x0260;
    if (open == 0) return;
    ByteWriter w;
    w.u16(open).u32(0);
    Send(c, std::move(w.data()));
}

// Returns true when the id is one of the market's, also when the request was refused or found
// nothing, and false for any other id, for which nothing is sent.
bool DemoServer::OnMarketPacket(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    r.seek(2);
    const DemoCharacter* me = FindChar(m_playerGid);
    const std::string myName = me ? me->name : std::string();
    // Filled on the first call, and again whenever the list has become empty, so the cases below
    // start with at least one auction.
    if (m_auctions.empty()) m_auctions = SeedAuctions();
    auto sendList = [&](const std::vector<const DemoAuction*>& found, size_t page) {
        // Rounds up: 10 finds make 2 pages, 6 also make 2, and none make 0.
        const size_t pages = (found.size() + kAuctionsPerPage - 1) / kAuctionsPerPage;
        // Pages count from 1, and 0 is taken as 1. A page past the end is held at the end of the
        // finds, so page 3 of 6 finds starts at 6, has a count of 0 and sends an empty list.
        const size_t first = std::min((page > 0 ? page - 1 : 0) * kAuctionsPerPage, found.size());
        const size_t count = std::min(kAuctionsPerPage, found.size() - first);
        ByteWriter list = ZonePacket(0x0252);
        list.i32(static_cast<int32_t>(pages)).i32(static_cast<int32_t>(count));
        for (size_t i = first; i < first + count; ++i) WriteAuction(list, *found[i]);
        Send(c, std::move(list.data()));
    };
    auto answer = [&](uint8_t result) {
        ByteWriter w;
        w.u16(0x0250).u8(result);
        Send(c, std::move(w.data()));
    };
    switch (p.id) {
    case 0x0251: {  // a search: by class, by name or by number
        const uint16_t type = r.u16();
        const uint32_t number = r.u32();
        const std::string name = r.fixedString(24);
        const uint16_t page = r.u16();
        // Points into m_auctions, which holds only because nothing is added or erased before
        // sendList has written the entries.
        std::vector<const DemoAuction*> found;
        for (const DemoAuction& a : m_auctions) {
            // Types 0 to 3 are compared with the auction's kind, 4 searches by name and any higher
            // one by number. A name has to match from its start and in the same case: "Red" finds
            // "Red Potion", "Potion" does not.
            const bool match = type < 4    ? a.kind == type
                               : type == 4 ? !name.empty() && std::string(ItemName(a.item)).find(name) == 0
                                           : static_cast<uint32_t>(a.id) == number;
            if (match) found.push_back(&a);
        }
        sendList(found, page);
        return true;
    }
    case 0x025C: {  // the player's sales (0) or bids (1)
        const uint16_t which = r.u16();
        std::vector<const DemoAuction*> found;
        for (const DemoAuction& a : m_auctions)
            if ((which == 0 ? a.seller : a.buyer) == myName) found.push_back(&a);
        sendList(found, 1);
        return true;
    }
    case 0x024F: {  // a bid
        const int32_t id = r.i32();
        const int32_t amount = r.i32();
        for (DemoAuction& a : m_auctions)
            if (a.id == id) {
                // A bid has to be above the current price, not equal to it, and can't be on the
                // player's own goods. Both refusals share one answer, which an unknown id also
                // gets after the loop.
                if (amount <= a.price || a.seller == myName) {
                    answer(kBidTooLow);
                    return true;
                }
                // A bid is held at the buy-now price: on an auction at 2000 with a buy-now of
                // 10000, a bid of 12000 sets the price to 10000. The auction stays in the list.
                a.price = std::min(amount, a.buyNow);
                a.buyer = myName;
                answer(kBidPlaced);
                return true;
            }
        answer(kBidTooLow);
        return true;
    }
    case 0x024B: m_auctionOffer = 0; return true;  // the offered item is taken back
    case 0x024C: {                                 // an item offered for the auction
        // Only the inventory index is kept here; which item it names is looked up when 0x024D puts
        // it up.
        m_auctionOffer = r.u16();
        ByteWriter w;
        w.u16(0x0256).i16(0).u8(0);
        Send(c, std::move(w.data()));
        return true;
    }
    case 0x024D: {  // the offered item goes up
        const int32_t price = r.i32();
        const int32_t buyNow = r.i32();
        // A knife is put up when no held item has the offered index.
        uint16_t item = kKnife;
        int32_t type = 4;
        for (const DemoItem& it : m_items)
            if (it.index == static_cast<int16_t>(m_auctionOffer)) {
                item = it.itemId;
                type = it.type;
            }
        // Counts on from the last entry, so the first auction added to the ten seeded ones gets
        // 51.
        const int32_t id = m_auctions.empty() ? 41 : m_auctions.back().id + 1;
        // Turns the item type into the kind a search by class compares, the same pairs the seeded
        // auctions use: type 4 is kind 1, 6 is 2, 5 is 0 and all others are 3. Item 501 with type
        // 0 is therefore found under kind 3.
        m_auctions.push_back({id,
                              type == 4   ? 1
                              : type == 6 ? 2
                              : type == 5 ? 0
                                          : 3,
                              item, type, 1, price, buyNow, myName, ""});
        m_auctionOffer = 0;
        answer(kRegistered);
        return true;
    }
    case 0x024E:    // withdraw an own auction
    case 0x025D: {  // end an own auction
        const int32_t id = r.i32();
        const auto before = m_auctions.size();
        // Id and seller must both match, so the demo's own auctions stay. The size before and
        // after tells whether one went, which 0x025D answers with 0 and, if none did, with 1.
        std::erase_if(m_auctions, [&](const DemoAuction& a) { return a.id == id && a.seller == myName; });
        if (p.id == 0x025D) {
            ByteWriter w;
            w.u16(0x025D).i16(before == m_auctions.size() ? 1 : 0).u16(0);
            Send(c, std::move(w.data()));
        }
        return true;
    }
    case 0x0804: {  // a booking search: the board's advertisers of that level
        const int16_t level = r.i16();
        const int16_t location = r.i16();
        const int16_t job = r.i16();
        const int32_t after = r.i32();
        if (m_options.log)
            std::fprintf(m_options.log, "demo_server: booking search level %d map %d job %d after %d\n", level,
                         location, job, after);
        ByteWriter list = ZonePacket(0x0805);
        list.u8(0);  // no further results
        const PartyBookingRecord adverts[] = {
            Advert(901, kDemoWhisperName, 10, {5, 6, -1, -1, -1, -1}),
            Advert(902, "Old Friend", 35, {11, 12, 13, -1, -1, -1}),
            Advert(903, "Hunter Bram", 60, {1, 3, 24, -1, -1, -1}),
        };
        // A level of 0 or below lists all three adverts. Otherwise an advert's level has to lie
        // from the level asked to 15 above it: 20 covers 20 to 35, so of 10, 35 and 60 only 35 is
        // listed.
        for (const PartyBookingRecord& a : adverts)
            if (level <= 0 || (a.level >= level && a.level <= level + 15)) {
                const std::vector<uint8_t> bytes = WritePartyBookingRecord(a);
                list.bytes(bytes.data(), bytes.size());
            }
        if (m_bookingOwn) {
            const std::vector<uint8_t> bytes =
                WritePartyBookingRecord(Advert(kOwnBookingKey, myName.c_str(), 50, {5, -1, -1, -1, -1, -1}));
            list.bytes(bytes.data(), bytes.size());
        }
        Send(c, std::move(list.data()));
        return true;
    }
    case 0x0893: {  // the player's advertisement
        const int16_t level = r.i16();
        const uint16_t location = r.u16();
        PartyBookingJobs jobs{};
        for (int16_t& job : jobs) job = r.i16();
        m_bookingOwn = true;
        ByteWriter ok;
        ok.u16(0x0803).i16(0);
        Send(c, std::move(ok.data()));
        // The confirmation goes first, then the full record with the level, place and jobs just
        // read.
        PartyBookingRecord own = BookingRecord(kOwnBookingKey, location, level, jobs, myName);
        const std::vector<uint8_t> bytes = WritePartyBookingRecord(own);
        ByteWriter added;
        added.u16(0x0809).bytes(bytes.data(), bytes.size());
        Send(c, std::move(added.data()));
        return true;
    }
    case 0x0806: {  // the advertisement withdrawn
        m_bookingOwn = false;
        ByteWriter done;
        done.u16(0x0807).i16(0);
        Send(c, std::move(done.data()));
        ByteWriter removed;
        removed.u16(0x080B).i32(kOwnBookingKey);
        Send(c, std::move(removed.data()));
        return true;
    }
    case 0x0808: {  // the wanted jobs changed
        ByteWriter changed;
        changed.u16(0x080A).i32(kOwnBookingKey);
        // The six jobs are passed straight back in the order they were read.
        for (int i = 0; i < 6; ++i) changed.i16(r.i16());
        Send(c, std::move(changed.data()));
        return true;
    }
    default: return false;
    }
}

}  // namespace tol::tools
