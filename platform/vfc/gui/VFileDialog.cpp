#include "VFileDialog.h"

#include "VColumnFit.h"
#include "VResourceLanguage.h"
#include "VfcText_p.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QStandardPaths>
#include <QStyle>
#include <QTreeView>

namespace {
// Qt's file model writes dates and sizes in the system's locale, which is
// often "C" ("15 Dec 2026 23:13:32") whatever language the program speaks,
// and file types in the system's language.
class LocaleColumns : public QIdentityProxyModel {
public:
    LocaleColumns(QLocale locale, QObject *parent) : QIdentityProxyModel(parent), m_locale(std::move(locale)) {}

    QVariant data(const QModelIndex &index, int role) const override
    {
        auto *files = qobject_cast<QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == SizeColumn && !files->isDir(source))
            return m_locale.formattedDataSize(files->size(source));
        if (index.column() == DateColumn)
            return m_locale.toString(files->lastModified(source), QLocale::ShortFormat);
        // The type of a file is Qt's description of its content, in the
        // system's language ("plain text document" in an Italian window):
        // the program names it by its extension instead.
        if (index.column() == TypeColumn && !files->isDir(source)) {
            const QString suffix = files->fileInfo(source).suffix();
            return suffix.isEmpty() ? VfcText(342) : VfcText(347).arg(suffix.toUpper());
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    enum { SizeColumn = 1, TypeColumn = 2, DateColumn = 3 };
    QLocale m_locale;
};

// Qt's side bar shows the places by folder name, so the home folder appears
// under the account's name. The side bar rewrites a name whenever the folder
// changes, hence the names are put back on every change.
constexpr int SidebarUrlRole = Qt::UserRole + 1; // the role Qt's side bar keeps each place's address in

QString placeName(const QString &path)
{
    if (path == QDir::homePath())
        return VfcText(345);
    if (path == QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        return VfcText(346);
    return QString();
}

void namePlaces(QAbstractItemModel &places)
{
    for (int row = 0; row < places.rowCount(); ++row) {
        const QModelIndex index = places.index(row, 0);
        const QString name = placeName(QDir::cleanPath(index.data(SidebarUrlRole).toUrl().toLocalFile()));
        if (!name.isEmpty() && index.data(Qt::DisplayRole).toString() != name)
            places.setData(index, name, Qt::DisplayRole);
    }
}

void prepareSidebar(QFileDialog &dialog)
{
    QList<QUrl> places{QUrl::fromLocalFile(QDir::homePath())};
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir::cleanPath(documents) != QDir::homePath() && QDir(documents).exists())
        places << QUrl::fromLocalFile(documents);
    places << QUrl(QStringLiteral("file:")); // the whole computer
    dialog.setSidebarUrls(places);
    auto *sidebar = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    if (!sidebar || !sidebar->model())
        return;
    QAbstractItemModel *model = sidebar->model();
    namePlaces(*model);
    // Qt's side bar is narrower than "Cartella personale".
    int widest = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        widest = std::max(widest, sidebar->sizeHintForIndex(model->index(row, 0)).width());
    sidebar->setMinimumWidth(widest + sidebar->frameWidth() * 2 + sidebar->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    QObject::connect(model, &QAbstractItemModel::dataChanged, &dialog, [model] { namePlaces(*model); });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &dialog, [model] { namePlaces(*model); });
}

// Qt sizes the detail columns for its English headings and dates: the
// Italian "Dimensioni" and a whole date would be cut.
void fitDetailColumns(QFileDialog &dialog, const QLocale &locale)
{
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view || !view->model())
        return;
    QHeaderView *header = view->header();
    const QFontMetrics metrics(header->font());
    const int padding = 2 * metrics.averageCharWidth() + 24; // margins and the sort arrow
    const QString date = locale.toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    for (int column = 1; column < header->count(); ++column) {
        int width = metrics.horizontalAdvance(view->model()->headerData(column, Qt::Horizontal).toString());
        if (column == header->count() - 1)
            width = std::max(width, metrics.horizontalAdvance(date));
        header->resizeSection(column, std::max(header->sectionSize(column), width + padding));
    }
}

QString run(QFileDialog &dialog)
{
    VFileDialog::Prepare(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
} // namespace

QLocale VFileDialog::ProgramLocale()
{
    if (VResourceLanguage::GetLanguage() == VResourceLanguage::Italian)
        return QLocale(QLocale::Italian, QLocale::Italy);
    const QLocale system = QLocale::system();
    return system.language() == QLocale::English ? system : QLocale(QLocale::English, QLocale::UnitedKingdom);
}

void VFileDialog::Prepare(QFileDialog &dialog)
{
    // The desktop's own dialog would follow the system's language and places.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QLocale locale = ProgramLocale();
    dialog.setLocale(locale);
    dialog.setProxyModel(new LocaleColumns(locale, &dialog));
    prepareSidebar(dialog);
    fitDetailColumns(dialog, locale);
    // Names first: the name column takes the room the others leave, so no
    // sideways scroll bar shows while the names fit.
    VColumnFit::Attach(dialog.findChild<QTreeView *>(QStringLiteral("treeView")), 0);
}

QString VFileDialog::GetOpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                                     const QString &filter)
{
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog);
}

QString VFileDialog::GetSaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                     const QString &filter)
{
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    return run(dialog);
}

QString VFileDialog::GetExistingDirectory(QWidget *parent, const QString &caption, const QString &folder)
{
    QFileDialog dialog(parent, caption, folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return run(dialog);
}
