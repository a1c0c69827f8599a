// The program's own set-up (SetUpApplication) on the real window: Qt's texts
// in Russian, and a working program when Qt's translations are missing.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/setup.h"
#include "menutexts.h"
#include "testsupport.h"

namespace {

// The line edit whose standard menu a right click shows: a field of the
// window, or the editor the grid opens on a learner's cell of a sector task.
QLineEdit *Field(ScriptedForm &f, const QString &name) {
    if (name != QLatin1String("StringGrid1")) return f.Find<QLineEdit>(name);
    f.random.Push({0, 1, 2, 3, 4, 5, 6, 7, 0});
    f.Trigger(8);
    auto *list = f.Find<QListWidget>("ListBox1");
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                       list->visualItemRect(list->item(0)).center());
    // A digit typed on a learner's cell opens its editor.
    auto *grid = f.Find<QTableWidget>("StringGrid1");
    const QRect cell = grid->visualRect(grid->model()->index(4, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::keyClick(grid, '1');
    for (auto *editor : grid->viewport()->findChildren<QLineEdit *>()) {
        if (!editor->isHidden()) return editor;
    }
    return nullptr;
}

QStringList StandardMenuTexts(QLineEdit *field) {
    const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    return MenuTexts(menu.get());
}

}  // namespace

class TestSetup : public QObject {
    Q_OBJECT
private slots:
    void init() { SetUpApplication(); }

    void applicationIsNamedAndRussian() {
        QCOMPARE(QApplication::applicationName(), QStringLiteral("МО Квазорск Школа 5"));
        QCOMPARE(QApplication::desktopFileName(), QStringLiteral("ru.kvazorsk.LogicTrainer"));
        QCOMPARE(QLocale().name(), QStringLiteral("ru_RU"));
        // Qt's own number format follows, as in a spin box or a message.
        QCOMPARE(QLocale().toString(1.5), QStringLiteral("1,5"));
    }

    void fieldMenusAreRussian_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("sector tables' answer") << "Edit1";
        QTest::newRow("sports answer") << "Edit2";
        QTest::newRow("grid cell editor") << "StringGrid1";
    }
    void fieldMenusAreRussian() {
        QFETCH(QString, field);
        ScriptedForm f;
        f.form->show();
        QLineEdit *edit = Field(f, field);
        QVERIFY(edit);
        const QStringList texts = StandardMenuTexts(edit);
        // Undo, redo, cut, copy, paste, delete, select all.
        QCOMPARE(texts.size(), 7);
        QVERIFY2(NonRussian(texts).isEmpty(), qPrintable(NonRussian(texts).join(", ")));
    }

    // Without Qt's translations the program runs as before, in Qt's English.
    void missingTranslationsLeaveAWorkingProgram() {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^No Russian translation qtbase"));
        SetUpApplication(empty.path());
        QCOMPARE(QApplication::applicationName(), QStringLiteral("МО Квазорск Школа 5"));
        QCOMPARE(QLocale().name(), QStringLiteral("ru_RU"));

        ScriptedForm f;
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        const QStringList texts = StandardMenuTexts(f.Find<QLineEdit>("Edit1"));
        QCOMPARE(texts.size(), 7);
        QVERIFY(texts.contains(QStringLiteral("Select All")));
        // The window's own texts and its modes are untouched.
        QCOMPARE(f.Caption(), QStringLiteral("МО Квазорск"));
        QLineEdit *cell = Field(f, QStringLiteral("StringGrid1"));
        QVERIFY(cell);
        QCOMPARE(f.form->Pages()->currentWidget()->objectName(), QStringLiteral("TabSheet3"));
    }
};

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    TestSetup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_setup.moc"
