/*
 * Holds the one program-wide store search state, which starts without hits.
 */
#include "session/store_search.h"

StoreSearchState g_storeSearch;
