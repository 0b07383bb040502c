/*
 * Checks the small helpers of the library: text formatting and shortening, version texts, paths,
 * XML values, the id set, the tree, registered names and threads. The tests stand alone and can
 * run in any order. Those that touch the disk use a temporary directory, and the thread waits are
 * bounded to ten seconds, so a worker that hangs fails its test instead of blocking the run.
 */
#include "vtest.h"
#include "VExist.h"
#include "VRegisteredNames.h"
#include "VText.h"
#include "VThread.h"
#include "VTree.h"
#include "VXML.h"
#include "VException.h"
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

class tst_VText : public QObject {
    Q_OBJECT
private slots:
    void formatString()
    {
        QCOMPARE(VFormatString("%d-%s %.2f", 5, "è", 2.5), QStringLiteral("5-è 2.50"));
    }

    void limitString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("result");
        QTest::newRow("fits") << "abcdef" << 6 << "abcdef";
        // The dots count towards the maximum: 6 leaves room for 3 characters and "...".
        QTest::newRow("cut") << "abcdefgh" << 6 << "abc...";
        // With no room for dots the text is simply cut.
        QTest::newRow("tiny max") << "abcdefgh" << 2 << "ab";
        // The emoji takes two UTF-16 units, so the text has 8. Keeping 3 would split the pair; the
        // half is dropped and the result is 5 units long.
        QTest::newRow("surrogate") << (QStringLiteral("ab") + QString::fromUcs4(U"\U0001F600") + "cdef") << 6 << "ab...";
    }
    void limitString()
    {
        QFETCH(QString, text);
        QFETCH(int, max);
        QFETCH(QString, result);
        QCOMPARE(VLimitString(text, max), result);
    }

    void textVersion()
    {
        // A one-digit day is padded with a space in the input and with a zero in the result.
        QCOMPARE(VCreateTextVersion("Mon Apr  1 17:36:23 2019", "Dedezov"), QByteArray("Dedezov (2019.04.01 17:36:23)"));
        QCOMPARE(VCreateTextVersion("Tue Dec 14 09:05:00 2021", "X"), QByteArray("X (2021.12.14 09:05:00)"));
        // A date that cannot be read is kept as it stands; below, an empty name drops the
        // parentheses too.
        QCOMPARE(VCreateTextVersion("ieri", "X"), QByteArray("X (ieri)"));
        QCOMPARE(VCreateTextVersion("Tue Dec 14 09:05:00 2021", ""), QByteArray("2021.12.14 09:05:00"));
    }

    void paths()
    {
        QTemporaryDir dir;
        const QString deep = dir.filePath(QStringLiteral("a/b/c"));
        QCOMPARE(VPathCreate(deep), 1);
        // A directory that already exists counts as success.
        QCOMPARE(VPathCreate(deep), 1);
        QCOMPARE(VPathCreate(QString()), 0);
        QFile file(dir.filePath(QStringLiteral("f")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // "f" is a regular file, so no directory can be made under it.
        QCOMPARE(VPathCreate(dir.filePath(QStringLiteral("f/g"))), 0);
        QCOMPARE(VPathRemoveInvalidChars(QStringLiteral("a\\b/c:d*e?f\"g<h>i|j\tk.l")), QStringLiteral("abcdefghijk.l"));
    }

    void xmlPaths()
    {
        QDomDocument doc = VXMLCreate(QStringLiteral("Root"));
        const QDomElement root = doc.documentElement();
        QVERIFY(VXMLSetValue(root, QStringLiteral("Program/Language"), QStringLiteral("English & co")));
        // The second write replaces the first value. The count at the end proves that no second
        // Language element was added.
        QVERIFY(VXMLSetValue(root, QStringLiteral("Program/Language"), QStringLiteral("Italiano")));
        QCOMPARE(VXMLGetValue(root, QStringLiteral("Program/Language")), QStringLiteral("Italiano"));
        QCOMPARE(VXMLGetValue(root, QStringLiteral("Program/Missing"), QStringLiteral("d")), QStringLiteral("d"));
        QVERIFY(VXMLSelectSingle(root, QStringLiteral("Nope/Deeper")).isNull());
        QVERIFY(!VXMLSetValue(QDomNode(), QStringLiteral("a"), QStringLiteral("b")));
        QDomDocument back;
        QVERIFY(back.setContent(doc.toByteArray()));
        QCOMPARE(VXMLGetValue(back.documentElement(), QStringLiteral("Program/Language")), QStringLiteral("Italiano"));
        QCOMPARE(root.elementsByTagName(QStringLiteral("Language")).size(), 1);
    }

    void existAndTree()
    {
        VExist ids(97);
        QVERIFY(ids.Add(5));
        QVERIFY(!ids.Add(5));
        QVERIFY(ids.IsExist(5));
        QVERIFY(!ids.IsExist(6));

        VTree<int> tree;
        auto *a = tree.GetRoot()->AddChild(1);
        a->AddChild(3);
        tree.GetRoot()->AddChild(4);
        // The second argument is the position among the children, so 2 goes before 3.
        a->AddChild(2, 0);
        QList<int> order;
        tree.Walk([&](VTree<int>::Node *n) { order.append(n->Value); return true; });
        // A node comes before its children, and the root, which holds no value of its own, is not
        // visited.
        QCOMPARE(order, (QList<int>{1, 2, 3, 4}));
        QCOMPARE(tree.Find(3)->GetLevel(), 2);
        tree.Remove(a);
        // Removing a node takes its children along: 1, 2 and 3 go, and only 4 is left to count.
        QCOMPARE(tree.GetCount(), 1);
        QCOMPARE(tree.Find(3), nullptr);
    }

    void registeredNamesAreStable()
    {
        const unsigned a = VRegisterClipboardFormat(QStringLiteral("VarnelCorpProvaFormato"));
        QVERIFY(a >= 0xC000);
        QCOMPARE(VRegisterClipboardFormat(QStringLiteral("VarnelCorpProvaFormato")), a);
        // Clipboard formats and window messages share one table of names, and case is ignored.
        // Name gives back the spelling registered first.
        QCOMPARE(VRegisterWindowMessage(QStringLiteral("varnelcorpprovaformato")), a);
        QVERIFY(VRegisterWindowMessage(QStringLiteral("VarnelCorpProvaAltro")) != a);
        QCOMPARE(VRegisteredNames::Name(a), QStringLiteral("VarnelCorpProvaFormato"));
        QCOMPARE(VRegisterWindowMessage(QString()), 0u);
    }

    void threadStopsOnRequest()
    {
        QSemaphore started;
        VThread worker([&](VThread &self) {
            started.release();
            while (!self.IsStopping())
                QThread::yieldCurrentThread();
        });
        worker.start();
        // Waits until the body is running, so that the stop request meets a live loop and not a
        // thread that has yet to start.
        started.acquire();
        QVERIFY(worker.StopAndWait(10000));
        QVERIFY(!worker.HasFailed());
    }

    void threadKeepsItsFailure()
    {
        VThread worker([](VThread &) { VThrowGenericException(QStringLiteral("guasto")); });
        worker.start();
        QVERIFY(worker.wait(10000));
        // The exception is caught inside the thread and kept as its error; wait still succeeds
        // because the thread has ended. The error is read only after that.
        QVERIFY(worker.HasFailed());
        QCOMPARE(worker.GetError(), QStringLiteral("guasto"));
    }
};
VTEST_CLASS(tst_VText)
#include "tst_VText.moc"
