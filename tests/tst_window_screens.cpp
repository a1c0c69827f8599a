/*
 * One executable plays two parts. Started plainly, it checks the frame-fitting arithmetic on
 * tables of rectangles, then for each screen size and scale brings up a virtual display and starts
 * itself again there with a special option. The second process builds the real window, measures
 * it, and walks its pages by Tab and by scroll bar; the parent learns the outcome from its exit
 * code and output. Those inner tests share one window, made before them and destroyed after, so
 * each starts from the page the last one left open.
 */
#include <QApplication>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "app/form1.h"
#include "app/screenfit.h"
#include "exercises/controls.h"

// The window on small and scaled screens: it opens wholly on the screen, its
// pages scroll when they do not fit, and every control that Tab reaches is on
// the screen once focused. Each screen is a virtual X display of its own, on
// which this program runs again as the check.
namespace {
// onScreen passes this and main looks for it as the first argument. If the two differed, the
// second process would run the outer tests and start displays of its own.
const char CheckOption[] = "--check-on-this-screen";
// As x, y, width, height: the right edge falls at 203 + 928 = 1131 and the bottom at 213 + 480 =
// 693, so a screen 1024 wide cannot hold it in place.
constexpr QRect Nominal(203, 213, 928, 480);

// An X display of the given size, for as long as this lives.
class VirtualScreen {
public:
    // A failure here returns early and leaves Display() empty, which is what the caller must test.
    explicit VirtualScreen(QSize size) {
        // Xvfb picks a free display number and writes it to its output.
        xvfb_.start(
            QStringLiteral("Xvfb"),
            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
             QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
             QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!xvfb_.waitForStarted(10000)) return;
        // Output can arrive in parts, so the number is read only once its whole line is there.
        while (!xvfb_.canReadLine()) {
            if (!xvfb_.waitForReadyRead(10000)) return;
        }
        display_ = QStringLiteral(":") + QString::fromLatin1(xvfb_.readLine()).trimmed();
    }
    ~VirtualScreen() {
        xvfb_.terminate();
        if (!xvfb_.waitForFinished(5000)) xvfb_.kill();
        xvfb_.waitForFinished(5000);
    }
    QString Display() const { return display_; }

private:
    QProcess xvfb_;
    QString display_;
};

// Where a focused control is not wholly to be seen: empty when it is.
QString NotInView(QWidget *control, QWidget *viewport, const QScreen *screen) {
    const QRect inViewport(control->mapTo(viewport, QPoint(0, 0)), control->size());
    const QRect shown = inViewport & viewport->rect();
    if (shown.isEmpty()) return QStringLiteral("scrolled out of view");
    const QRect onScreen(viewport->mapToGlobal(shown.topLeft()), shown.size());
    if (!screen->geometry().contains(onScreen)) return QStringLiteral("off the screen");
    // A control larger than the viewport cannot be shown whole, so for it some visible part is
    // enough. One of 100x20 at (-10, 5) in a 300x200 viewport does fit but shows only 90x20, and
    // is reported.
    const bool fits =
        control->width() <= viewport->width() && control->height() <= viewport->height();
    if (fits && shown != inViewport) return QStringLiteral("partly out of view");
    return {};
}

QString Describe(const QWidget *widget) {
    return QStringLiteral("%1 (%2)").arg(widget->objectName(),
                                         QString::fromLatin1(widget->metaObject()->className()));
}
}  // namespace

// Runs on the virtual screen: the real window as a pupil opens it.
class WindowOnThisScreen : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;
    // Owned by the form; valid from initTestCase until cleanupTestCase.
    QScrollArea *scroller = nullptr;

    void Open(int action) {
        // Goes through the window's own action, found by object name: 20 triggers Action20. The
        // numbers in the test tables are therefore tied to those names.
        form->findChild<QAction *>(QStringLiteral("Action%1").arg(action))->trigger();
        if (action == 8) {
            // The first task of the list, which opens the sector table.
            auto *list = form->findChild<QListWidget *>();
            QVERIFY(list);
            const QRect item = list->visualItemRect(list->item(0));
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
        }
        QApplication::processEvents();
    }

private slots:
    void initTestCase() {
        form = std::make_unique<TForm1>(nullptr, QStringLiteral("http://127.0.0.1:9"));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        // Qt reports a focus widget only for an active window, so the Tab test depends on this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        scroller = form->findChild<QScrollArea *>(QStringLiteral("PageScroller"));
        QVERIFY(scroller);
    }

    void opensWhollyOnScreen() {
        const QRect available = form->screen()->availableGeometry();
        const QRect frame = form->frameGeometry();
        QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                           .arg(frame.x())
                                                           .arg(frame.y())
                                                           .arg(frame.width())
                                                           .arg(frame.height())));
        // Where the window fits, nothing changes: the pages' size, and the status line.
        const QRect nominal =
            Nominal.adjusted(0, 0, 0, form->findChild<QWidget *>("StatusBar1")->height());
        // Sizes are in scaled units, so of the screens in onScreen_data only 1280x1024 at 100 %
        // can pass this test: 1366x768 at 150 % counts as about 911x512, less than the 1131
        // needed.
        if (available.contains(nominal)) {
            QCOMPARE(frame, nominal);
            QVERIFY(!scroller->horizontalScrollBar()->isVisible());
            QVERIFY(!scroller->verticalScrollBar()->isVisible());
        }
    }

    void tabShowsEachControl_data() {
        QTest::addColumn<int>("action");
        QTest::newRow("home") << 20;
        QTest::newRow("training") << 3;
        QTest::newRow("Euler circles") << 4;
        QTest::newRow("two circles") << 21;
        QTest::newRow("statements") << 9;
        QTest::newRow("sports") << 11;
        QTest::newRow("Karnaugh") << 19;
        QTest::newRow("sector table") << 8;
    }
    void tabShowsEachControl() {
        QFETCH(int, action);
        Open(action);
        QWidget *first = nullptr;
        int steps = 0;
        for (; steps < 120; ++steps) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            if (focused == first) break;
            // The mark is set after one Tab, so it is a control that Tab reached, not whatever had
            // focus on opening. With A, B, C in a ring and focus on A, B is marked at step 1, C
            // and A are checked, and B at step 4 ends the walk.
            if (first == nullptr && steps > 0) first = focused;
            if (scroller->viewport()->isAncestorOf(focused)) {
                const QString where = NotInView(focused, scroller->viewport(), form->screen());
                QVERIFY2(where.isEmpty(),
                         qPrintable(Describe(focused) + QStringLiteral(": ") + where));
            }
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QVERIFY(first != nullptr);
    }

    void scrollBarsReachEachControl_data() { tabShowsEachControl_data(); }
    void scrollBarsReachEachControl() {
        // With the bars at one end and then the other, each control's every
        // edge comes into view.
        QFETCH(int, action);
        Open(action);
        QWidget *page = form->Pages()->currentWidget();
        QWidget *viewport = scroller->viewport();
        // Only direct children: nested widgets, such as the inner parts of a table, may rightly
        // lie beyond their parent's visible area.
        const auto controls = page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (const bool far : {false, true}) {
            for (QScrollBar *bar :
                 {scroller->horizontalScrollBar(), scroller->verticalScrollBar()}) {
                bar->setValue(far ? bar->maximum() : bar->minimum());
            }
            for (QWidget *control : controls) {
                if (!control->isVisible()) continue;
                const QRect r(control->mapTo(viewport, QPoint(0, 0)), control->size());
                if (far) {
                    // QRect::right() is x + width - 1 on both sides: a control 100 wide at 200
                    // ends at 299, which just passes in a viewport 300 wide.
                    QVERIFY2(r.right() <= viewport->rect().right() &&
                                 r.bottom() <= viewport->rect().bottom(),
                             qPrintable(Describe(control)));
                } else {
                    QVERIFY2(r.left() >= 0 && r.top() >= 0, qPrintable(Describe(control)));
                }
            }
        }
        const QRect viewportOnScreen(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
        QVERIFY(form->screen()->geometry().contains(viewportOnScreen));
    }

    void cleanupTestCase() { form.reset(); }
};

class WindowScreensTest : public QObject {
    Q_OBJECT

private slots:
    void fitFrame_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("fitted");
        QTest::newRow("fits") << QRect(0, 0, 1280, 1024) << Nominal;
        QTest::newRow("fits exactly") << QRect(203, 213, 928, 480) << Nominal;
        // 203 + 928 passes 1024, so x becomes 1024 - 928 = 96; in the next row y becomes 600 - 480
        // = 120 likewise. The size stays as long as it fits.
        QTest::newRow("too far right") << QRect(0, 0, 1024, 768) << QRect(96, 213, 928, 480);
        QTest::newRow("too low") << QRect(0, 0, 1280, 600) << QRect(203, 120, 928, 480);
        QTest::newRow("too small") << QRect(0, 0, 853, 430) << QRect(0, 0, 853, 430);
        // A nominal place left of or above the available area moves to its near edge: x from 203
        // to 1280 here, y from 213 to 300 in the last row.
        QTest::newRow("screen elsewhere")
            << QRect(1280, 0, 1366, 768) << QRect(1280, 213, 928, 480);
        QTest::newRow("panel at the top") << QRect(0, 300, 1280, 724) << QRect(203, 300, 928, 480);
    }
    void fitFrame() {
        QFETCH(QRect, available);
        QFETCH(QRect, fitted);
        QCOMPARE(FitFrame(Nominal, available), fitted);
    }

    void onScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("scale");
        QTest::newRow("1024x768 at 100 %") << QSize(1024, 768) << "1";
        QTest::newRow("1366x768 at 150 %") << QSize(1366, 768) << "1.5";
        QTest::newRow("1280x1024 at 200 %") << QSize(1280, 1024) << "2";
        QTest::newRow("1280x1024 at 100 %") << QSize(1280, 1024) << "1";
    }
    void onScreen() {
        QFETCH(QSize, screen);
        QFETCH(QString, scale);
        // Declared before the child process, so destroyed after it: the display outlives the
        // window shown on it.
        VirtualScreen display(screen);
        QVERIFY2(!display.Display().isEmpty(), "Xvfb did not start (package xvfb)");
        QProcess check;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display.Display());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        // Under AddressSanitizer: libxkbcommon-x11, which the xcb platform
        // loads, hands strndup a name with no zero after it, and strict
        // string checks read past it. Only that check is turned off.
        if (environment.contains(QStringLiteral("ASAN_OPTIONS"))) {
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                   QStringLiteral(":strict_string_checks=0"));
        }
        check.setProcessEnvironment(environment);
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(CheckOption)});
        QVERIFY(check.waitForFinished(120000));
        const QByteArray output = check.readAll();
        // The exit code means nothing after a crash, so the exit status is tested too. qExec
        // returns the number of failures, hence zero for success.
        QVERIFY2(check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0,
                 output.constData());
    }
};

int main(int argc, char **argv) {
    if (argc >= 2 && qstrcmp(argv[1], CheckOption) == 0) {
        QApplication app(argc, argv);
        WindowOnThisScreen check;
        // An argument count of 1 hides the option from Qt Test, which would reject it as unknown.
        return QTest::qExec(&check, 1, argv);
    }
    QApplication app(argc, argv);
    WindowScreensTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_screens.moc"
