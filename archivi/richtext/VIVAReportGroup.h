#pragma once
#include "dedezov_export.h"
#include "VIVA.h"
#include "VReferenceReportGroup.h"

#include <QByteArray>
#include <QHash>
#include <QList>

class VArchive;
class VdbDatabase;
class VdbTableMaps;

// Report group by VAT rate: nodes in the order of the rates, a rate no
// longer present prints as a node without value.
class DEDEZOV_EXPORT VIVAReportGroup : public VReferenceReportGroup {
public:
    // Loads the rates of the database into the group's cache.
    void Data(VdbDatabase *database);
    const VIVA &GetCache() const { return m_viva; }

    VdbRecordsetReportNode *GetNode(const KeyBase *key, VdbRecordsetReportNode *parent) override;
    QString GetCode(const VdbRecordsetReportNode *node) override;
    void GetText(const VdbRecordsetReportNode *node, QString *text, VByteBuffer *rtf, int analyse,
                 const QStringList *languages) override;

    // A report layout's key written to or read from a file: a version byte,
    // the id (0 when the rate is gone) and, for a rate, its code. Reading
    // takes the id of the map when it has one, else the rate of that code.
    void KeyIESerialize(QList<KeyBase *> &keys, VArchive &archive, const VdbTableMaps *maps);

    static inline const QString MapName_ = QStringLiteral("Iva");

protected:
    bool Lookup(const VdbRecordsetReportNode *node) override;
    QString CodeText(const VdbRecordsetReportNode *node) override;
    void Description(const VdbRecordsetReportNode *node, VEditorDocument &document) override;
    QString DialogName() const override { return QStringLiteral("VIVAReportOptionDialog"); }
    QString MapName() const override { return MapName_; }

private:
    // The place of a rate in the cache; -1 when it is not there.
    int positionOf(long id) const;

    VIVA m_viva;
    QHash<long, int> m_positions;
};
