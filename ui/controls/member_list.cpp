#include "ui/controls/member_list.h"

int MemberLineAt(int first, int y, int lineHeight, int count) {
    if (lineHeight <= 0 || y < 0) return -1;
    const int line = first + y / lineHeight;
    return line >= 0 && line < count ? line : -1;
}
