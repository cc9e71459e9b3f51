/*
 * Decodes packed fixed-size records from a byte run into vectors. The reads take the fields back
 * to back in wire order, so their widths must add up to each type's kSize or every later record
 * shifts.
 */
#include "session/mail_lists.h"

#include "platform/base/byte_io.h"

std::vector<MailHeader> ReadMailHeaders(const uint8_t* data, size_t size, size_t count) {
    std::vector<MailHeader> out;
    // The division drops a trailing part record: 150 bytes hold two 73-byte headers, and the last
    // 4 bytes are never read.
    const size_t whole = size / MailHeader::kSize;
    tol::ByteReader r(data, size);
    for (size_t i = 0; i < whole && i < count; ++i) {
        MailHeader h;
        h.mailId = r.u32();
        h.title = r.fixedString(40);
        h.isRead = r.u8();
        h.sender = r.fixedString(24);
        h.arrivalTime = r.u32();
        out.push_back(std::move(h));
    }
    return out;
}

std::vector<AuctionRecord> ReadAuctionRecords(const uint8_t* data, size_t size, size_t count) {
    std::vector<AuctionRecord> out;
    const size_t whole = size / AuctionRecord::kSize;
    tol::ByteReader r(data, size);
    for (size_t i = 0; i < whole && i < count; ++i) {
        AuctionRecord a;
        a.auctionId = r.i32();
        a.seller = r.fixedString(24);
        a.itemId = r.u16();
        a.itemType = r.i32();
        a.amount = r.i16();
        a.isIdentified = r.u8();
        a.isDamaged = r.u8();
        a.refiningLevel = r.u8();
        // The four cards take 8 of the record's 83 bytes.
        for (uint16_t& card : a.cards) card = r.u16();
        a.price = r.i32();
        a.buyNowPrice = r.i32();
        a.buyer = r.fixedString(24);
        a.endTime = r.u32();
        out.push_back(std::move(a));
    }
    return out;
}
