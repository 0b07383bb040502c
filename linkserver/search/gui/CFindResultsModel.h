#pragma once
#include "lumolink_gui_export.h"

#include <QAbstractTableModel>
#include <QPointer>

#include "CFindPage.h"

// The rows of a find page as a table, read in place from the page (no
// copy): texts, icons, and the headings of the page's columns.
class LUMOLINK_GUI_EXPORT CFindResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CFindResultsModel(CFindPage *page, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QPointer<CFindPage> m_page;
    QStringList m_headings;
    int m_count = 0;
};
