/*
 * Keeps an archive's named prints in memory and turns them into one compressed blob and back. The
 * blob carries no page codes, so entries from Load have none until AddPrint is called with the
 * same name; that call fills the codes in and leaves the hidden codes and settings as loaded. Save
 * and Load must write and read the same fields in the same order. The modal dialog comes from a
 * shared hook that View calls.
 */
#include "VPrintOption.h"

#include "VPrintOptionPrint.h"

#include "VArchive.h"
#include "VByteBuffer.h"
#include "VException.h"

namespace {
VPrintOption::ViewDialog &viewDialog()
{
    // Built on the first call, so a dialog that installs itself during static initialisation finds
    // it ready.
    static VPrintOption::ViewDialog d;
    return d;
}
} // namespace

VPrintOption::VPrintOption() = default;
VPrintOption::~VPrintOption() = default;

VPrintOptionPrint *VPrintOption::AddPrint(const QString &name, const QString &allCodes)
{
    for (const auto &p : m_prints) {
        if (p->GetName().compare(name, Qt::CaseInsensitive) == 0) {
            p->m_strAll = allCodes;
            return p.get();
        }
    }
    m_prints.push_back(std::make_unique<VPrintOptionPrint>(name, allCodes));
    return m_prints.back().get();
}

VPrintOptionPrint *VPrintOption::GetPrint(int index) const
{
    return index >= 0 && index < GetSize() ? m_prints.at(index).get() : nullptr;
}

void VPrintOption::RemovePrint(int index)
{
    if (index < 0 || index >= GetSize())
        V_THROW(VException, QStringLiteral("VPrintOption::RemovePrint: index %1 outside the list").arg(index));
    m_prints.erase(m_prints.begin() + index);
}

void VPrintOption::Save(VByteBuffer &buffer) const
{
    buffer.Empty();
    if (m_prints.empty())
        return;
    QByteArray bytes;
    try {
        VArchive ar(&bytes, VArchive::store);
        ar << Version << qint32(m_prints.size());
        for (const auto &p : m_prints) {
            ar << p->m_strName << p->m_strHidden;
            p->m_state.Save(ar);
        }
        ar.Flush();
    } catch (const VException &) {
        // what was written so far stays
    }
    // Also reached after a failed write, so the bytes written up to then are stored.
    buffer.Set(bytes);
    buffer.Compress();
}

void VPrintOption::Load(const VByteBuffer &buffer)
{
    // Cleared first, so each early return below leaves an empty list.
    m_prints.clear();
    if (buffer.IsEmpty())
        return;
    if (!VByteBuffer::IsCompressed(buffer.Bytes()))
        return;
    VByteBuffer plain(buffer.Bytes());
    plain.Decompress();
    if (VByteBuffer::IsCompressed(plain.Bytes()))
        return; // damaged: it did not decode
    QByteArray bytes = plain.Bytes();
    try {
        VArchive ar(&bytes, VArchive::load);
        qint32 version = 0;
        ar >> version;
        if (version != Version)
            return;
        qint32 count = 0;
        ar >> count;
        for (qint32 i = 0; i < count; ++i) {
            QString name;
            QString hidden;
            ar >> name >> hidden;
            auto entry = std::make_unique<VPrintOptionPrint>(name, QString());
            entry->m_strHidden = hidden;
            entry->m_state.Load(ar);
            // Appended only once its settings are read, so an entry cut off halfway is dropped.
            m_prints.push_back(std::move(entry));
        }
    } catch (const VException &) {
        // a damaged blob keeps the entries read before the damage
    }
}

int VPrintOption::View(VArchivi *archive, QObject *parent)
{
    // Answers 0 when no dialog is installed.
    return viewDialog() ? viewDialog()(*this, archive, parent) : 0;
}

void VPrintOption::SetViewDialog(ViewDialog dialog)
{
    viewDialog() = std::move(dialog);
}
