/*
 * Exercises the list of archive kinds shared by the whole program: a kind joins it when its object
 * is built and leaves when it is destroyed, and Find looks one up by code. The other tests build
 * short-lived fakes on that list, to gather component codes across kinds that refer to each other
 * and to derive file extensions.
 */
#include "vtest.h"
#include "FakeArchiviType.h"
#include "VArchiviCreateLavoro.h"
#include "VArchiviStartup.h"
#include "VArchiviComponents.h"

#include <QtTest>
#include <memory>

class tst_VArchiviCreate : public QObject {
    Q_OBJECT
private slots:
    void jobKindIsRegisteredAtLoad()
    {
        // QVERIFY returns from the test when it fails, so front() is not reached with an empty
        // list.
        QVERIFY(!VArchiviCreate::s_aArchiviCreate.empty());
        QCOMPARE(VArchiviCreate::s_aArchiviCreate.front(), static_cast<VArchiviCreate *>(&VArchiviCreateLavoro::Instance()));
        QCOMPARE(VArchiviCreate::Find(255), static_cast<VArchiviCreate *>(&VArchiviCreateLavoro::Instance()));
        QCOMPARE(VArchiviCreate::Find(77), nullptr);
        // One number per name: the kinds' search message is the library's.
        QVERIFY(VArchiviCreate::s_nMsgSearchNotify != 0);
        QCOMPARE(VArchiviCreate::s_nMsgSearchNotify, VArchiviStartup::s_nMsgSearchNotify);
    }

    void unloadingRemovesExactlyItsKinds()
    {
        const auto before = VArchiviCreate::s_aArchiviCreate;
        auto a = std::make_unique<FakeArchiviType>(0, QStringLiteral("prc"));
        auto b = std::make_unique<FakeArchiviType>(4, QStringLiteral("cap"));
        auto c = std::make_unique<FakeArchiviType>(0, QStringLiteral("dup"));
        QCOMPARE(VArchiviCreate::Find(0), a.get()); // the first of two with one code
        // Removal goes by object, not by code: with a gone, Find(0) gives c, the later kind of the
        // same code.
        a.reset();
        QCOMPARE(VArchiviCreate::Find(0), c.get());
        auto expected = before;
        expected.push_back(b.get());
        expected.push_back(c.get());
        QCOMPARE(VArchiviCreate::s_aArchiviCreate, expected);
        b.reset();
        c.reset();
        QCOMPARE(VArchiviCreate::s_aArchiviCreate, before);
    }

    void componentsFindTheRegisteredKinds()
    {
        // A price list offering 21 and 20 that refers to the specifications,
        // which offer 30 and refer back: each kind is asked once.
        struct Kind : FakeArchiviType {
            using FakeArchiviType::FakeArchiviType;
            QList<int> offers;
            QList<long> refers;
            void GetSupportedComponents(VArchiviComponents &c) override
            {
                for (int code : offers)
                    c.Add(code);
            }
            void ArchiveTypeReference(QList<long> &types) override { types += refers; }
        };
        Kind price(0, QStringLiteral("prc"));
        price.offers = {21, 20};
        price.refers = {4};
        Kind spec(4, QStringLiteral("cap"));
        spec.offers = {30};
        spec.refers = {0};
        VArchiviComponents c;
        // Kind 0 adds 21 and 20, its reference leads to kind 4, which adds 30, and the reference
        // back to 0 must end the walk. The codes keep the order of adding, unsorted.
        c.LoadAllComponent(0);
        QCOMPARE(c.GetCodes(), QList<int>({21, 20, 30}));
    }

    void fileExtension_data()
    {
        QTest::addColumn<QString>("io");
        QTest::addColumn<QString>("file");
        // The extension is d plus at most the first two letters, so the c of prc is dropped.
        QTest::newRow("three letters") << "prc" << "dpr";
        QTest::newRow("one letter") << "x" << "dx";
        QTest::newRow("none") << "" << "d";
    }
    void fileExtension()
    {
        QFETCH(QString, io);
        QFETCH(QString, file);
        FakeArchiviType t(3, io);
        QCOMPARE(t.GetExtensionFile(), file);
        QCOMPARE(t.GetSupportedDatabaseProperty(), QStringLiteral("archive-") + io);
        QVERIFY(!t.IsSupported(nullptr));
    }
};
VTEST_CLASS(tst_VArchiviCreate)
#include "tst_VArchiviCreate.moc"
