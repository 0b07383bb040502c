/*
 * Carries a record's code and description to a dialog and back, without knowing the dialog.
 * SetRunner installs a callback shared by the whole process, and DoModal hands the object to it.
 * The two VEditCodeAndDescription functions wrap this for plain values: fill an object, run it,
 * copy back on confirmation. The runner must be installed before a dialog is wanted, since DoModal
 * otherwise answers false, just like a cancel.
 */
#include "VFilterDBTreePropertyData.h"
#include "VEditorRtfToText.h"
#include "VFilterDBTree.h"
#include "VFilterStrings_p.h"
#include "VdbDatabase.h"
#include "VdbRecordset.h"

namespace {
// The static is built on first use, so SetRunner works even when called while other files' globals
// are still being initialised.
VFilterDBTreePropertyData::Runner &runner()
{
    static VFilterDBTreePropertyData::Runner r;
    return r;
}
} // namespace

VFilterDBTreePropertyData::VFilterDBTreePropertyData(VFilterDBTree *owner, int commandType, qint32 id)
    : m_owner(owner)
    , m_nType(commandType)
    , m_nId(id)
{
    m_strTitle = VFilterString(commandType == VFilterDBTree::Edit ? 15376 : 15377);
    if (owner) {
        m_strTitle += owner->GetTitle();
        const VdbRecordset *rs = owner->GetRecordset();
        // A missing recordset or database leaves m_bReadOnly false.
        if (rs && rs->GetDatabase() && rs->GetDatabase()->IsReadOnly())
            m_bReadOnly = true;
    }
}

VFilterDBTreePropertyData::VFilterDBTreePropertyData()
    : m_strTitle(VFilterString(15410))
{
}

VFilterDBTreePropertyData::~VFilterDBTreePropertyData() = default;

// A name already present gets its value replaced in place, so names added here stay unique and
// keep the order of their first insertion.
void VFilterDBTreePropertyData::SetEditorProperty(const QString &name, const QVariant &value)
{
    for (auto &p : m_editorProperties)
        if (p.first == name) {
            p.second = value;
            return;
        }
    m_editorProperties.append({name, value});
}

// The text is derived from the rich text with the limit in force now; changing m_nTextLimit later
// does not cut it again.
void VFilterDBTreePropertyData::TakeRtf(const QByteArray &rtf)
{
    m_rtf = rtf;
    m_strText = VEditorRtfToText(rtf, m_nTextLimit, 0);
}

// Read-only data is refused before the owner is asked; with no owner, any writable values pass.
bool VFilterDBTreePropertyData::CanClose()
{
    if (m_bReadOnly)
        return false;
    return !m_owner || m_owner->CheckEditDialog(this, VFilterDBTree::CommandType(m_nType), m_nId) != 0;
}

void VFilterDBTreePropertyData::SetRunner(Runner r)
{
    runner() = std::move(r);
}

bool VFilterDBTreePropertyData::DoModal()
{
    return runner() ? runner()(*this) : false;
}

bool VEditCodeAndDescription(const QString &title, QString &code, QString &text, int limit)
{
    VFilterDBTreePropertyData data;
    data.m_strTitle = title;
    data.m_strCode = code;
    data.m_strText = text;
    data.m_nTextLimit = limit;
    if (!data.DoModal())
        return false;
    code = data.m_strCode;
    text = data.m_strText;
    return true;
}

bool VEditCodeAndDescription(const QString &title, QString &code, QByteArray &rtf, QString *text, int limit)
{
    VFilterDBTreePropertyData data;
    data.m_strTitle = title;
    data.m_strCode = code;
    data.m_rtf = rtf;
    data.m_bRtf = 1;
    data.m_nTextLimit = limit;
    if (text)
        data.m_strText = *text;
    if (!data.DoModal())
        return false;
    code = data.m_strCode;
    rtf = data.m_rtf;
    if (text)
        *text = data.m_strText;
    return true;
}
