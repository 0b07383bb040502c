/*
 * Passes selection, isolation and archive requests on to functions looked up by name in a
 * messaging library. The constructor binds them once, and each request checks its own pointer and
 * answers 0 when it is null. For a group, AddId first collects the ids and SelectElements then
 * sends them as one text.
 */
#include "CLumoMessaging.h"

#include "CModuleLibraries.h"

#include <QFile>
#include <QLibrary>

namespace {

// The cast takes the signature from the member passed in, and nothing checks it against the
// library: a wrong parameter type compiles and fails only at the call.
template <typename Fn>
bool Resolve(QLibrary *pLibrary, const char *pszName, Fn &pfn)
{
    pfn = reinterpret_cast<Fn>(pLibrary->resolve(pszName));
    return pfn != nullptr;
}

// Texts travel in a buffer of their own that lives only for the call.
QByteArray Narrow(const QString &str)
{
    return str.toUtf8();
}

} // namespace

CLumoMessaging::CLumoMessaging(quint8 nFlag)
    : m_strSeparator(QStringLiteral("|"))
    , m_nFlag(nFlag)
{
    Bind();
}

CLumoMessaging::~CLumoMessaging()
{
    m_ids.clear();
    m_idSet.clear();
}

int CLumoMessaging::Bind()
{
    QLibrary *pLibrary = CModuleLibraries::Loaded(CModuleLibraries::MessagingName());
    if (!pLibrary)
        return 0;
    // Each lookup adds 0 or 1 and none stops the rest, so one missing function does not disable
    // the others. The result 1 needs all twelve.
    int nFound = 0;
    nFound += Resolve(pLibrary, "SelectElement", m_pfnSelectElement);
    nFound += Resolve(pLibrary, "SelectElements", m_pfnSelectElements);
    nFound += Resolve(pLibrary, "SetLumoServerNPath", m_pfnSetLumoServerNPath);
    nFound += Resolve(pLibrary, "IsolateElement", m_pfnIsolateElement);
    nFound += Resolve(pLibrary, "IsolateCategory", m_pfnIsolateCategory);
    nFound += Resolve(pLibrary, "ResetHideIsolate", m_pfnResetHideIsolate);
    nFound += Resolve(pLibrary, "IsolateCategoryByElementId", m_pfnIsolateCategoryByElementId);
    nFound += Resolve(pLibrary, "IsolateElements", m_pfnIsolateElements);
    nFound += Resolve(pLibrary, "IsolateCategoriesByElementsId", m_pfnIsolateCategoriesByElementsId);
    nFound += Resolve(pLibrary, "OpenArchivio", m_pfnOpenArchivio);
    nFound += Resolve(pLibrary, "AddLumoMessageListener", m_pfnAddLumoMessageListener);
    nFound += Resolve(pLibrary, "RemoveLumoMessageListener", m_pfnRemoveLumoMessageListener);
    return nFound == 12 ? 1 : 0;
}

int CLumoMessaging::AddId(int nId)
{
    // A set beside the list: a group of the element tree can hold 10^5 ids.
    if (!m_idSet.contains(nId)) {
        m_idSet.insert(nId);
        m_ids.append(nId);
    }
    // A duplicate also answers 1: adding 7, 3, 7 leaves 7 and 3.
    return 1;
}

QString CLumoMessaging::GetIdsText() const
{
    // Each id is followed by the separator, the last one too: 7 and 3 give "7|3|", and no ids give
    // an empty text.
    QString strText;
    for (int nId : m_ids)
        strText += QString::number(nId) + m_strSeparator;
    return strText;
}

int CLumoMessaging::SelectElement(int nId)
{
    if (!m_pfnSelectElement)
        return 0;
    m_pfnSelectElement(nId, m_nFlag);
    // Says that the function was called, not that the element was found or selected.
    return 1;
}

int CLumoMessaging::SelectElements()
{
    if (!m_pfnSelectElements)
        return 0;
    // The named buffer keeps the pointer valid during the call. The ids stay collected afterwards,
    // so a second call sends them again.
    const QByteArray ids = Narrow(GetIdsText());
    m_pfnSelectElements(ids.constData(), m_nFlag);
    return 1;
}

int CLumoMessaging::IsolateElement(int nId)
{
    if (!m_pfnIsolateElement)
        return 0;
    m_pfnIsolateElement(nId, m_nFlag);
    return 1;
}

int CLumoMessaging::IsolateCategoryByElementId(int nId)
{
    if (!m_pfnIsolateCategoryByElementId)
        return 0;
    m_pfnIsolateCategoryByElementId(nId, m_nFlag);
    return 1;
}

int CLumoMessaging::ResetHideIsolate()
{
    if (!m_pfnResetHideIsolate)
        return 0;
    m_pfnResetHideIsolate(m_nFlag);
    return 1;
}

int CLumoMessaging::SetLumoServerNPath(const QString &strPath)
{
    if (!m_pfnSetLumoServerNPath)
        return 0;
    // Uses Qt's file name encoding instead of Narrow because this text is a file system path.
    const QByteArray path = QFile::encodeName(strPath);
    m_pfnSetLumoServerNPath(path.constData());
    return 1;
}

int CLumoMessaging::OpenArchivio(const QString &strDatabase, const QString &strArchivio)
{
    if (!m_pfnOpenArchivio)
        return 0;
    const QByteArray database = Narrow(strDatabase);
    const QByteArray archivio = Narrow(strArchivio);
    // Returns the library's own answer, so a 0 can come from there as well as from a missing
    // function.
    return m_pfnOpenArchivio(database.constData(), archivio.constData());
}
