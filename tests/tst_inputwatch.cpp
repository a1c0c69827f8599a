// Which hand moved last, as the surfaces' focus marker asks it: watched for
// each application the program makes, not only for the first.
#include <QApplication>
#include <QTest>

#include "surface/inputwatch.h"
#include "surface/paintbox.h"

class InputWatchTest : public QObject {
    Q_OBJECT

private slots:
    void keyboardUntilAPress() {
        TPaintBox surface(nullptr, QStringLiteral("PaintBox"), QRect(0, 0, 60, 40));
        QVERIFY(KeyboardMovedLast());
        QTest::mousePress(&surface, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(!KeyboardMovedLast());
        QTest::keyClick(&surface, Qt::Key_A);
        QVERIFY(KeyboardMovedLast());
        QTest::mousePress(&surface, Qt::RightButton, Qt::NoModifier, QPoint(6, 6));
        QVERIFY(!KeyboardMovedLast());
    }
};

// The same case under two applications, one after the other: the second
// must be watched as the first was.
int main(int argc, char **argv) {
    int status = 0;
    for (int round = 0; round < 2; ++round) {
        QApplication app(argc, argv);
        InputWatchTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "tst_inputwatch.moc"
