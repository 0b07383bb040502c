#pragma once
#include "lumolink_export.h"
#include "LumoMessaging.h"

#include <QList>
#include <QSet>
#include <QString>

// Short-lived bridge to the messaging library of the model application's
// add-in: binds the library's entries when the program has loaded it, keeps
// a list of element ids and offers one call per request. Without the library
// every request returns 0 and does nothing.
class LUMOLINK_EXPORT CLumoMessaging {
public:
    explicit CLumoMessaging(quint8 nFlag);
    ~CLumoMessaging();
    CLumoMessaging(const CLumoMessaging &) = delete;
    CLumoMessaging &operator=(const CLumoMessaging &) = delete;

    // 1 when the library is loaded and all twelve entries were found.
    int Bind();

    // Appends an id unless the list holds it already; returns 1.
    int AddId(int nId);
    // Every id followed by the separator: "12|345|"; empty for no ids.
    QString GetIdsText() const;

    int SelectElement(int nId);
    int SelectElements();
    int IsolateElement(int nId);
    int IsolateCategoryByElementId(int nId);
    int ResetHideIsolate();
    int SetLumoServerNPath(const QString &strPath);
    int OpenArchivio(const QString &strDatabase, const QString &strArchivio);

private:
    LumoIdFlagFn m_pfnSelectElement = nullptr;
    LumoTextFlagFn m_pfnSelectElements = nullptr;
    LumoTextFn m_pfnSetLumoServerNPath = nullptr;
    LumoIdFlagFn m_pfnIsolateElement = nullptr;
    LumoIdFlagFn m_pfnIsolateCategory = nullptr;
    LumoIntFn m_pfnResetHideIsolate = nullptr;
    LumoIdFlagFn m_pfnIsolateCategoryByElementId = nullptr;
    LumoTextFlagFn m_pfnIsolateElements = nullptr;
    LumoTextFlagFn m_pfnIsolateCategoriesByElementsId = nullptr;
    LumoOpenArchivioFn m_pfnOpenArchivio = nullptr;
    LumoIntFn m_pfnAddLumoMessageListener = nullptr;
    LumoIntFn m_pfnRemoveLumoMessageListener = nullptr;

    QString m_strSeparator;
    QList<int> m_ids;
    QSet<int> m_idSet;
    quint8 m_nFlag;
};
