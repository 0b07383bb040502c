#pragma once
#include "lumolink_export.h"
#include <QAbstractItemModel>
#include <QString>

#include <functional>
#include <vector>

class VdbDatabase;

// The archive tree of the assign-data dialog as an item model: a root per
// data bank (0 the job database, 1 and 2 the reference banks) that holds an
// article archive type, and below it the catalogue's folders, jobs and
// price-list, measurement, specification, safety and maintenance archives.
// Each item carries its archive information (bank, type, id).
class LUMOLINK_EXPORT CAssignDataArchivi : public QAbstractItemModel {
    Q_OBJECT
public:
    // One item's archive: data bank, archive type (-1 for a bank's root) and
    // catalogue id (0 for a bank's root).
    struct TArchInfo {
        quint8 bancaDati = 0;
        int tipo = 0;
        long idArchivio = 0;
    };
    enum Role { ImageRole = Qt::UserRole + 1, BancaRole, TipoRole, IdRole };
    // Images: an archive of type t has t + 3; folders and jobs these two.
    static constexpr int kImageLavoro = 20;
    static constexpr int kImageCartella = 21;
    static constexpr int kImageBanca = 22;

    using DatabaseOf = std::function<VdbDatabase *(quint8 bancaDati)>;

    explicit CAssignDataArchivi(QObject *parent = nullptr);
    ~CAssignDataArchivi() override;

    // Lists the archives of banks 0, 1 and 2. A bank without a database, or
    // whose database supports none of the article types, is left out; a
    // row that cannot be read is reported and skipped; a failure elsewhere
    // in a bank leaves that bank out without a word.
    void FillArchiviTree(const DatabaseOf &databaseOf);

    // The archive of an item; false for no item.
    bool GetInfo(const QModelIndex &index, TArchInfo &info) const;
    // The first item of that bank and archive id; invalid when none.
    QModelIndex Find(quint8 bancaDati, long idArchivio) const;
    // The name a bank is shown with.
    static QString BankText(quint8 bancaDati, VdbDatabase *database);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Item {
        QString text;
        QString tip; // the whole text where the shown one is short
        int image = 0;
        TArchInfo info;
        int parent = -1;
        int row = 0;
        std::vector<int> children;
    };
    void FillBank(quint8 bancaDati, VdbDatabase *database);
    int Add(int parent, const QString &text, int image, const TArchInfo &info);
    const std::vector<int> &ChildrenOf(int item) const { return item < 0 ? m_roots : m_items[size_t(item)].children; }

    std::vector<Item> m_items;
    std::vector<int> m_roots;
};
