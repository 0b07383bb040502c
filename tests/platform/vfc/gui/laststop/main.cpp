// vfc_laststop: a window whose handlers throw failures of the system (the
// same one three times over a timer, then another on a click): the program
// tells each once on its standard output, goes on, says how far it went
// and ends with 0.
#include "VException.h"
#include "VGuiApplication.h"
#include "VPrompt.h"

#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// Tells every message on the standard output, answering its default.
class PrintPrompt : public VPrompt {
public:
    int MessageBox(const QString &text, unsigned type, int) override
    {
        std::printf("shown: %s\n", qPrintable(text));
        std::fflush(stdout);
        return DefaultAnswer(type);
    }
};

class Throwing : public QWidget {
public:
    int ticks = 0;
    bool clicked = false;

protected:
    void timerEvent(QTimerEvent *) override
    {
        if (++ticks <= 3)
            throw VException(QStringLiteral("il server non risponde"));
    }
    void mousePressEvent(QMouseEvent *) override
    {
        clicked = true;
        throw VException(QStringLiteral("il file non si legge"));
    }
};

} // namespace

int main(int argc, char **argv)
{
    VGuiApplication app(argc, argv);
    PrintPrompt prompt;
    VPrompt::Install(&prompt);
    Throwing window;
    window.resize(200, 100);
    window.show();
    window.startTimer(10);
    QTimer::singleShot(200, &window, [&window] {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(&window, &press);
        std::printf("went on: %d ticks, clicked %d\n", window.ticks, int(window.clicked));
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return app.exec() == 0 ? 0 : 1;
}
