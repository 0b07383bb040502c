/*
 * Builds the strings and rows of an about box as plain data, so no widget is needed to get them.
 * Title and version text both derive from the product text, while the rows are read afresh from
 * the kind registry at each call.
 */
#include "VArchiviAboutModel.h"
#include "VArchiviCreate.h"
#include "VArchiviResource.h"
#include "VText.h"

namespace {
// The build the suite's about box names.
constexpr char kBuild[] = "Wed Nov 13 09:29:43 2024";
constexpr int kTitleString = 15000;
constexpr int kFirstTypeImage = 10;
} // namespace

VArchiviAboutModel::VArchiviAboutModel(const QString &text)
    : m_text(text)
{
}

QString VArchiviAboutModel::GetProductText() const
{
    return QStringLiteral("Quarzel ZR ") + m_text;
}

QString VArchiviAboutModel::GetWindowTitle() const
{
    return VArchiviResource().LoadString(kTitleString) + GetProductText();
}

QString VArchiviAboutModel::GetVersionText() const
{
    // Trimming matters when the text is empty: it gives "Quarzel ZR 19.2" with a single space.
    const QByteArray name = (GetProductText().trimmed() + QStringLiteral(" 19.2")).toUtf8();
    return QString::fromUtf8(VCreateTextVersion(kBuild, name.constData()));
}

QList<VArchiviAboutModel::Row> VArchiviAboutModel::GetRows() const
{
    QList<Row> rows;
    int number = 0;
    for (VArchiviCreate *kind : VArchiviCreate::s_aArchiviCreate) {
        Row row;
        kind->GetVersion(row.version);
        row.type = kind->GetType();
        // Numbers start at 0, so the first rows get images 10, 11 and 12.
        row.imageIndex = number++ + kFirstTypeImage;
        rows << row;
    }
    return rows;
}
