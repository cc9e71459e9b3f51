#include "ui/controls/server_list.h"

ServerBalloonStep ServerBalloonFor(int line, const std::vector<std::string>& descriptions) {
    if (descriptions.empty()) return ServerBalloonStep::Keep;
    if (line < 0 || static_cast<size_t>(line) >= descriptions.size() || descriptions[static_cast<size_t>(line)].empty())
        return ServerBalloonStep::Close;
    return ServerBalloonStep::Open;
}
