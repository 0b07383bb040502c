#pragma once
// Entries of the messaging library through which the server asks the model
// application to select and isolate elements and to open archives. Texts are
// NUL-terminated UTF-8; id lists are ids each followed by "|".

#define LUMOMESSAGING_EXPORT extern "C" __attribute__((visibility("default")))

extern "C" {
typedef void (*LumoIdFlagFn)(int nId, int nFlag);
typedef void (*LumoTextFlagFn)(const char *pszText, int nFlag);
typedef void (*LumoTextFn)(const char *pszText);
typedef void (*LumoIntFn)(int n);
typedef int (*LumoOpenArchivioFn)(const char *pszDatabase, const char *pszArchivio);
}

LUMOMESSAGING_EXPORT void SelectElement(int nId, int nFlag);
LUMOMESSAGING_EXPORT void SelectElements(const char *pszIds, int nFlag);
LUMOMESSAGING_EXPORT void SetLumoServerNPath(const char *pszPath);
LUMOMESSAGING_EXPORT void IsolateElement(int nId, int nFlag);
LUMOMESSAGING_EXPORT void IsolateCategory(int nId, int nFlag);
LUMOMESSAGING_EXPORT void ResetHideIsolate(int nFlag);
LUMOMESSAGING_EXPORT void IsolateCategoryByElementId(int nId, int nFlag);
LUMOMESSAGING_EXPORT void IsolateElements(const char *pszIds, int nFlag);
LUMOMESSAGING_EXPORT void IsolateCategoriesByElementsId(const char *pszIds, int nFlag);
LUMOMESSAGING_EXPORT int OpenArchivio(const char *pszDatabase, const char *pszArchivio);
LUMOMESSAGING_EXPORT void AddLumoMessageListener(int n);
LUMOMESSAGING_EXPORT void RemoveLumoMessageListener(int n);
