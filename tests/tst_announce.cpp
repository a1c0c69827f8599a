// What the trainer says to a screen reader: each announcement shows the
// window's notice anew, named by its words, while nothing changes on screen.
// The AT-SPI test hears the same notices through a real bridge.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "logic/sectormodel.h"
#include "logic/statementmodel.h"
#include "surface/announce.h"
#include "testsupport.h"

namespace {

QImage Screen(QWidget *window) { return window->grab().toImage(); }

// The words of each showing of the notice, in order.
class ShowLog : public QObject {
public:
    QStringList said;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show)
            said << static_cast<QWidget *>(watched)->accessibleName();
        return false;
    }
};

}  // namespace

class AnnounceTest : public QObject {
    Q_OBJECT

private slots:
    void noticeIsHeardNotSeen() {
        ScriptedForm f;
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        QWidget *focus = f.Find<QWidget>("SpeedButton5");
        focus->setFocus();
        const QImage before = Screen(f.form.get());
        QCOMPARE(Announcement(f), QString());

        Announce(focus, QStringLiteral("Верно"));
        auto *notice = f.Find<QWidget>("Announcement");
        QVERIFY(notice);
        QCOMPARE(notice->parentWidget(), f.form.get());
        QVERIFY(notice->isVisible());
        QVERIFY(notice->size().isEmpty());
        QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
        QVERIFY(notice->testAttribute(Qt::WA_TransparentForMouseEvents));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(notice);
        QCOMPARE(iface->role(), QAccessible::Notification);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Верно"));
        QVERIFY(!iface->state().invisible && !iface->state().focusable);
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(f.form.get());
        QVERIFY(window->indexOfChild(iface) >= 0);

        QCOMPARE(Screen(f.form.get()), before);
        QCOMPARE(QApplication::focusWidget(), focus);
    }

    // Every announcement shows the notice anew, the same words too; a window
    // keeps one notice, whichever of its widgets speaks.
    void everyAnnouncementShows() {
        ScriptedForm f;
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        Announce(f.Find<QWidget>("SpeedButton5"), QStringLiteral("Задание: X & Y"));
        auto *notice = f.Find<QWidget>("Announcement");
        ShowLog log;
        notice->installEventFilter(&log);
        Announce(f.Find<QWidget>("Panel1"), QStringLiteral("Задание: X & Y"));
        Announce(f.Surface(1), QStringLiteral("Неверно"));
        QCOMPARE(log.said, (QStringList{"Задание: X & Y", "Неверно"}));
        QCOMPARE(f.form->findChildren<QWidget *>(QStringLiteral("Announcement")).size(), 1);
        QCOMPARE(Announcement(f), QStringLiteral("Неверно"));
        // Nothing to say, or nobody to say it: nothing changes.
        Announce(f.Surface(1), QString());
        Announce(nullptr, QStringLiteral("Верно"));
        QCOMPARE(log.said.size(), 2);
        QCOMPARE(Announcement(f), QStringLiteral("Неверно"));
    }

    // A statement check says the verdict, the statement's truth and the level
    // it leads to.
    void statementVerdict_data() {
        QTest::addColumn<int>("statement");  // every statement of the task
        QTest::addColumn<bool>("answer");    // "истина" ticked
        QTest::addColumn<int>("rightBefore");
        QTest::addColumn<QString>("said");
        const int trueOne = 0, falseOne = 5;
        // clang-format off
        QTest::newRow("true, answered true") << trueOne << true << 0 << "Верно: высказывание истинно. Уровень 2";
        QTest::newRow("true, answered false") << trueOne << false << 0 << "Неверно: высказывание истинно. Уровень 1";
        QTest::newRow("false, answered false") << falseOne << false << 0 << "Верно: высказывание ложно. Уровень 2";
        QTest::newRow("false, answered true") << falseOne << true << 0 << "Неверно: высказывание ложно. Уровень 1";
        QTest::newRow("wrong at level 7") << falseOne << true << 6 << "Неверно: высказывание ложно. Уровень 3";
        // Level 20 reads не(S1)&&((S2)| не(S3)&& (S4)): false of true statements.
        QTest::newRow("right at the top") << trueOne << false << 19 << "Верно: высказывание ложно. Уровень 20";
        // clang-format on
    }
    void statementVerdict() {
        QFETCH(int, statement);
        QFETCH(bool, answer);
        QFETCH(int, rightBefore);
        QFETCH(QString, said);
        ScriptedForm f;
        f.form->show();
        f.Trigger(9);
        auto *tick = f.Find<QAbstractButton>("CheckBox1");
        for (int i = 0; i < rightBefore; ++i) {
            f.random.Push({0, 0, 0, 0});
            ClickButton(Button(f, 5));
            tick->setChecked(f.form->StatementModel().Task().truth);
            ClickButton(Button(f, 10));
        }
        QCOMPARE(f.Bar(2), rightBefore + 1);
        f.random.Push({statement, statement, statement, statement});
        ClickButton(Button(f, 5));
        tick->setChecked(answer);
        ClickButton(Button(f, 10));
        QCOMPARE(Announcement(f), said);
    }

    // The sector tables say the verdict their message box shows; a wrong
    // answer then poses the task anew, and says so.
    void sectorTableVerdict() {
        ScriptedForm f;
        f.form->show();
        MessageBoxAnswerer answerer;
        f.random.Push({0, 0, 0, 0, 0, 0, 0, 0, 0});
        f.Trigger(8);
        auto *list = f.Find<QListWidget>("ListBox1");
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(f.form->SectorModel().CurrentTask(), 1);
        QCOMPARE(Announcement(f), QStringLiteral("Задание: Задача 1: Новый год=?"));
        ShowLog log;
        f.Find<QWidget>("Announcement")->installEventFilter(&log);
        f.random.Push({0, 0, 0, 0, 0, 0, 0, 0, 1});
        ClickButton(Button(f, 9));
        QCOMPARE(answerer.texts, QStringList{"Ответ другой"});
        QCOMPARE(log.said, (QStringList{"Ответ другой", "Задание: Задача 1: Дед мороз=?"}));
    }
};

QTEST_MAIN(AnnounceTest)
#include "tst_announce.moc"
