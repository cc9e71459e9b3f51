// Reads arbitrary bytes as "ProhibitionLog.gd" and writes the records it kept back in
// the file's form, as a later ban does.
#include "session/chat_ban_log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ChatBanLogImage image;
    if (!ReadChatBanLog(data, size, image)) return 0;
    if (image.validEnd > size) std::abort();
    std::vector<uint8_t> out;
    for (const ChatBanRecord& r : image.records) AppendChatBanRecord(out, r);
    // What is written back is readable again, record for record.
    out.insert(out.begin(), 4, 0);
    const uint32_t count = static_cast<uint32_t>(image.records.size());
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<uint8_t>(count >> (8 * i));
    ChatBanLogImage again;
    if (!ReadChatBanLog(out.data(), out.size(), again) || again.damaged || again.records.size() != image.records.size())
        std::abort();
    return 0;
}
