// Reads arbitrary bytes as a language's "msgStringTable.txt" and looks texts up the
// way the client does, with and without charset tags.
#include "app/app_seams.h"
#include "app/client_info.h"
#include "app/msg_str.h"
#include "session/table_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        g_serviceType = ServiceType::America;
        SetLanguage();
        return true;
    }();
    (void)once;
    GetAppSessionSeam().readTable = [data, size](std::vector<std::string>& texts, const std::string&) {
        CTableReader reader;
        std::vector<const char*> tokens;
        reader.ReadBytes(tokens, data, size, CTableReader::FIELDS);
        texts.assign(tokens.begin(), tokens.end());
        return true;
    };
    LoadMsgStrings();
    char line[512];
    for (const int id : {0, 1, 13, 713, 1041, 1066, 1862, 1863, -5}) {
        const char* text = MsgStr(id);
        // What every caller does with a message text: use it as a format.
        if (GetBuiltInMsgStr(id) && SameFormatArguments(GetBuiltInMsgStr(id), text)) {
            if (id == 713) std::snprintf(line, sizeof line, text, 3);
            if (id == 1041) std::snprintf(line, sizeof line, text, "name");
        }
        // The formatter the callers use, with what they pass.
        if (id == 713) FormatMsgText(text, "d", 3);
        if (id == 1041) FormatMsgText(text, "s", "name");
    }
    g_useCharsetTag = 1;
    MsgStr(5);
    g_useCharsetTag = 0;
    return 0;
}
