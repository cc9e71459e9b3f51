#include "windows/economy_windows.h"

#include "windows/npc_dialog_wnds.h"
#include "windows/request_wnds.h"

UIWindow* NewEconomyWindow(int id) {
    if (UIWindow* request = NewRequestWindow(id)) return request;
    if (UIWindow* npc = NewNpcDialogWindow(id)) return npc;
    return nullptr;
}
