// The mailbox and auction lists as the zone server pages them to the client, and the
// one new-mail notice it last announced. The list packets replace them; the mailbox and
// auction windows only read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One line of the mailbox.
struct MailHeader {
    static constexpr size_t kSize = 73;
    uint32_t mailId = 0;
    std::string title;  // at most 40 bytes
    uint8_t isRead = 0;
    std::string sender;        // at most 24 bytes
    uint32_t arrivalTime = 0;  // seconds since 1970
};

// One auction as the search result lists it.
struct AuctionRecord {
    static constexpr size_t kSize = 83;
    int32_t auctionId = 0;
    std::string seller;
    uint16_t itemId = 0;
    int32_t itemType = 0;
    int16_t amount = 0;
    uint8_t isIdentified = 0;
    uint8_t isDamaged = 0;
    uint8_t refiningLevel = 0;
    uint16_t cards[4] = {};
    int32_t price = 0;
    int32_t buyNowPrice = 0;
    std::string buyer;
    uint32_t endTime = 0;
};

// The last announced mail: id 0 means none.
struct NewMailNotice {
    uint32_t mailId = 0;
    std::string title;  // at most 40 bytes
    std::string sender;
};

// The whole records in a run of bytes; at most `count` of them and never a part one.
std::vector<MailHeader> ReadMailHeaders(const uint8_t* data, size_t size, size_t count);
std::vector<AuctionRecord> ReadAuctionRecords(const uint8_t* data, size_t size, size_t count);
