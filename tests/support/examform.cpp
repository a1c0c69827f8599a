/*
 * Drives one exam tab of the real window for tests. The constructor builds the window, finds the
 * tab's model and opens the tab; Pose then asks for a task and Type answers it by key events.
 * Every record the window emits on a check is gathered in checks, to be compared with what the
 * reading methods take from the widgets.
 */
#include "examform.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include "exercises/verdictline.h"

ExamForm::ExamForm(const ExamTab &examTab)
    : form(new TForm1(&random, QStringLiteral("http://127.0.0.1:9"))), tab(examTab) {
    // Matched by exact class: a model derived from tab.model would not be taken.
    for (TExerciseModel *candidate : form->findChildren<TExerciseModel *>()) {
        if (candidate->metaObject() == tab.model) model = candidate;
    }
    QVERIFY(model);
    QObject::connect(&form->Checks(), &TCheckEvents::Checked, form.get(),
                     [this](const CheckRecord &record) { checks << record; });
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->findChild<QAction *>(QLatin1String(tab.action))->trigger();
}

QString ExamForm::Note() const { return Find<QLabel>(tab.note)->text(); }

int ExamForm::Bar() const { return Find<QProgressBar>(tab.bar)->value(); }

QString ExamForm::Line() const { return form->findChild<TVerdictLine *>()->text(); }

QString ExamForm::Said() const {
    const QWidget *notice = Find<QWidget>("Announcement");
    return notice != nullptr && !notice->isHidden() ? notice->accessibleName() : QString();
}

void ExamForm::Pose(int level) {
    model->SetLevel(level);
    TaskButton()->setFocus();
    QTest::keyClick(TaskButton(), Qt::Key_Return);
    QTRY_VERIFY(model->AwaitsAnswer());
}

void ExamForm::Type(const QString &text) {
    QCOMPARE(QApplication::focusWidget(), Answer());
    // Each character goes as text without a key code, so any letter can be typed.
    for (QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, Answer(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QTest::keyClick(Answer(), Qt::Key_Return);
}
