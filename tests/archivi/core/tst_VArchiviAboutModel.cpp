/*
 * Registers two fake archive types with version strings of their own, then checks the product
 * texts and the per-type rows that the about model builds from them.
 */
#include "vtest.h"
#include "FakeArchiviType.h"

#include "VArchiviAboutModel.h"

#include <QtTest>

namespace {
class VersionedType : public FakeArchiviType {
public:
    // Keeps only the pointer, so the string must outlive the object; the literals passed below do.
    VersionedType(int type, const char *version) : FakeArchiviType(type, QStringLiteral("x%1").arg(type)), m_version(version) {}
    void GetVersion(QString &v) override { v = QString::fromLatin1(m_version); }
    const char *m_version;
};
} // namespace

// What the about box shows.
class tst_VArchiviAboutModel : public QObject {
    Q_OBJECT
private slots:
    void productVersionAndTypes()
    {
        // Counted before the two types exist, since others may already be registered in the
        // process: the new rows are expected at before and before + 1. With before = 0, the second
        // is row 1 and its image index 11.
        const qsizetype before = VArchiviCreate::s_aArchiviCreate.size();
        VersionedType prices(0, "Elenco prezzi 19.2.1");
        VersionedType safety(5, "Sicurezza 19.2.4");
        VArchiviAboutModel model(QStringLiteral("Link"));
        QCOMPARE(model.GetProductText(), QStringLiteral("Quarzel ZR Link"));
        QCOMPARE(model.GetWindowTitle(), QStringLiteral("Informazioni su Quarzel ZR Link"));
        QCOMPARE(model.GetVersionText(), QStringLiteral("Quarzel ZR Link 19.2 (2024.11.13 09:29:43)"));
        const auto rows = model.GetRows();
        QCOMPARE(rows.size(), before + 2);
        QCOMPARE(rows.at(before).version, QStringLiteral("Elenco prezzi 19.2.1"));
        QCOMPARE(rows.at(before + 1).type, 5);
        QCOMPARE(rows.at(before + 1).imageIndex, int(before) + 11);
    }
};

VTEST_CLASS(tst_VArchiviAboutModel)
#include "tst_VArchiviAboutModel.moc"
