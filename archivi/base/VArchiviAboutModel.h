#pragma once
#include "dedezov_export.h"

#include <QList>
#include <QString>

// What the about box says: the product ("Quarzel ZR " and the caller's
// text), its version and build, and the registered archive types with their
// versions, in registration order.
class DEDEZOV_EXPORT VArchiviAboutModel {
public:
    struct Row {
        QString version;
        int type = 0;
        int imageIndex = 0; // in the list's images: the row number + 10
    };

    explicit VArchiviAboutModel(const QString &text);

    QString GetProductText() const;
    QString GetWindowTitle() const;
    QString GetVersionText() const;
    QList<Row> GetRows() const;

private:
    QString m_text;
};
