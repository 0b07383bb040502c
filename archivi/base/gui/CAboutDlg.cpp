/*
 * Lays out the about box from the strings and rows of its model and shows it modally. The
 * constructor fills everything once, so kinds registered while the box is open do not appear in
 * it. Names and icons are not part of what it takes from the model: it looks up each row's kind in
 * the registry for them.
 */
#include "CAboutDlg.h"
#include "VArchiviCreate.h"
#include "VArchiviResource.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int kTypesLabel = 15001;
constexpr int kTitlePoints = 12;
} // namespace

CAboutDlg::CAboutDlg(const QString &text, const QIcon &icon, QWidget *parent)
    : QDialog(parent)
    , m_model(text)
{
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(m_model.GetWindowTitle());

    auto *iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("icon"));
    // Without an icon the label stays in the layout, only empty.
    if (!icon.isNull())
        iconLabel->setPixmap(icon.pixmap(32, 32));
    auto *title = new QLabel(m_model.GetVersionText(), this);
    title->setObjectName(QStringLiteral("version"));
    // Changing a copy of the label's own font keeps its family.
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(kTitlePoints);
    title->setFont(bold);
    title->setWordWrap(true);

    auto *types = new QTreeWidget(this);
    types->setObjectName(QStringLiteral("types"));
    types->setHeaderHidden(true);
    types->setRootIsDecorated(false);
    for (const auto &row : m_model.GetRows()) {
        auto *item = new QTreeWidgetItem(types, {row.version});
        // If no kind answers to the type, the item keeps the bare version set above and has no
        // icon.
        if (VArchiviCreate *kind = VArchiviCreate::Find(row.type)) {
            // A version alone does not say of what.
            item->setText(0, QStringLiteral("%1 %2").arg(kind->GetName(), row.version));
            QString image;
            kind->ImageSmall(image);
            item->setIcon(0, QIcon(image));
        }
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("IDOK"));
    // Accepting ends the exec() loop in VArchiviAbout.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *head = new QHBoxLayout;
    head->addWidget(iconLabel, 0, Qt::AlignTop);
    head->addWidget(title, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(new QLabel(VArchiviResource().LoadString(kTypesLabel), this));
    layout->addWidget(types, 1);
    layout->addWidget(buttons);
    resize(460, 340);
}

void VArchiviAbout(const QString &text, const QIcon &icon)
{
    // With no active window the parent is null and the box stands alone. It can live on the stack
    // because exec() returns only after it closes.
    CAboutDlg dialog(text, icon, QApplication::activeWindow());
    dialog.exec();
}
