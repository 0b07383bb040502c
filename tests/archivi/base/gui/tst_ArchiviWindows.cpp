/*
 * Checks the about box, the message window and the thumbnail functions through their public calls.
 * The about box holds up its caller, so its checks are handed to whenModalOpens beforehand and run
 * while the box is open. The thumbnail test works on files that it writes into m_dir, which is
 * removed with the test object.
 */
#include "vtest.h"
#include "GuiTestUtil.h"

#include "CAboutDlg.h"
#include "MessageModlessDlg.h"
#include "VArchiviCreate.h"
#include "VArchiviThumbnail.h"

#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

// The about box, the message window and thumbnails.
class tst_ArchiviWindows : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void aboutBoxListsTheTypesAndCloses()
    {
        bool failed = false;
        // No count can be -1, so the comparison below also fails if the lambda never ran.
        int rows = -1;
        QString title;
        whenModalOpens(
            [&](QWidget *w) {
                title = w->windowTitle();
                rows = w->findChild<QTreeWidget *>(QStringLiteral("types"))->topLevelItemCount();
                QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("IDOK")), Qt::LeftButton);
            },
            &failed);
        VArchiviAbout(QStringLiteral("Link"));
        QVERIFY(!failed);
        QCOMPARE(title, QStringLiteral("Informazioni su Quarzel ZR Link"));
        QCOMPARE(rows, int(VArchiviCreate::s_aArchiviCreate.size()));
    }

    void messageWindowKeepsItsFirstText()
    {
        VMessageModlessShow(QStringLiteral("Aggiornamento dei prezzi in corso..."));
        MessageModlessDlg *window = MessageModlessDlg::Current();
        QVERIFY(window && window->isVisible());
        QVERIFY(!window->isModal());
        VMessageModlessShow(QStringLiteral("Altro"));
        QCOMPARE(MessageModlessDlg::Current(), window);
        QCOMPARE(window->GetText(), QStringLiteral("Aggiornamento dei prezzi in corso..."));
        // Hide answers 1 when it closed a window and 0 when there was none to close, which the
        // second call checks.
        QCOMPARE(VMessageModlessHide(0), 1);
        QVERIFY(!MessageModlessDlg::Current());
        QCOMPARE(VMessageModlessHide(0), 0);
        // 600 characters go in and exactly MaxText are expected to stay.
        VMessageModlessShow(QString(600, u'x'));
        QCOMPARE(MessageModlessDlg::Current()->GetText().size(), MessageModlessDlg::MaxText);
        VMessageModlessHide(0);
    }

    void thumbnails()
    {
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(m_dir.filePath(QStringLiteral("pianta.png"))));
        QFile text(m_dir.filePath(QStringLiteral("note.txt")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("nessuna immagine");
        text.close();

        QImage thumb;
        // The picture keeps its proportions inside the box: the smaller of 50/200 and 50/100 is
        // 0.25, which gives 50 by 25.
        QCOMPARE(VGetFileThumbnail(thumb, m_dir.path(), QStringLiteral("pianta.png"), 50, 50), 1);
        QCOMPARE(thumb.size(), QSize(50, 25));

        const QString out = m_dir.filePath(QStringLiteral("anteprima.png"));
        // Here the factor is 80/200 = 0.4, so 200 by 100 becomes 80 by 40.
        QCOMPARE(VSaveFileThumbnail(out, m_dir.path(), QStringLiteral("pianta.png"), 80, 80), 1);
        QCOMPARE(QImage(out).size(), QSize(80, 40));

        // A type without thumbnails: nothing, and no file.
        const QString none = m_dir.filePath(QStringLiteral("niente.png"));
        QCOMPARE(VSaveFileThumbnail(none, m_dir.path(), QStringLiteral("note.txt"), 80, 80), 0);
        QVERIFY(!QFile::exists(none));

        // A name too long for the reader fails and leaves the image alone.
        QImage untouched(3, 3, QImage::Format_RGB32);
        // The image is 3 by 3 and the size asked for 10 by 10, so a thumbnail written all the same
        // would show in its size.
        QCOMPARE(VCreateThumbnail(m_dir.path(), QString(1024, u'a'), 10, 10, &untouched), VArchiviThumbnail::E_INVALIDARG);
        QCOMPARE(untouched.size(), QSize(3, 3));

        // An output that cannot be written is a failure, not a success.
        QCOMPARE(VSaveFileThumbnail(m_dir.filePath(QStringLiteral("manca/anteprima.png")), m_dir.path(),
                                    QStringLiteral("pianta.png"), 80, 80),
                 0);
    }
};

VTEST_CLASS(tst_ArchiviWindows)
#include "tst_ArchiviWindows.moc"
