/*
 * Asks what to do about a name clash in an import and hands the choice back as the dialog's
 * result. The constructor builds it all, and each button ends exec() through done() with its own
 * code.
 */
#include "CConfSostArchivi.h"
#include "VArchiviCheckTreeWidget.h"

#include "VArchiviResource.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

CConfSostArchivi::CConfSostArchivi(const QString &name, const QString &second, int type, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CConfSostArchivi"));
    setWindowTitle(VArchiviLoadString(17343));
    auto *icon = new QLabel(this);
    // Type 250 is always drawn as a job here.
    icon->setPixmap(VArchiviCheckTreeWidget::ImageIcon(VArchiviRowImage(type, type == 250)).pixmap(32, 32));
    auto *question = new QLabel(VArchiviLoadString(17344), this);
    question->setWordWrap(true);
    auto *nameLabel = new QLabel(name, this);
    nameLabel->setObjectName(QStringLiteral("name"));
    QFont bold = nameLabel->font();
    bold.setBold(true);
    nameLabel->setFont(bold);
    auto *secondLabel = new QLabel(second, this);
    // A hidden label takes no room in the grid, so without a second text the row closes up.
    secondLabel->setVisible(!second.isEmpty());
    auto *buttons = new QDialogButtonBox(this);
    // Buttons with ActionRole don't close a dialog by themselves, hence the call of done(). The
    // result is captured by value because the click comes after this helper has returned.
    auto add = [&](int textId, const char *objectName, int result) {
        QPushButton *b = buttons->addButton(VArchiviLoadString(textId), QDialogButtonBox::ActionRole);
        b->setObjectName(QLatin1String(objectName));
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        return b;
    };
    // Accepted is 1. As the default button, it also answers the Enter key.
    add(17345, "rename", QDialog::Accepted)->setDefault(true);
    add(17346, "always", idAlways);
    add(17347, "skip", idSkip);
    add(17348, "stop", 2);
    auto *grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(question, 0, 1);
    grid->addWidget(nameLabel, 1, 1);
    grid->addWidget(secondLabel, 2, 1);
    grid->addWidget(buttons, 3, 0, 1, 2);
}
