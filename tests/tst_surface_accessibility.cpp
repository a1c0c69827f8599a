// What a screen reader learns of a surface through Qt's accessibility: the
// regions as named check boxes whose states follow the picture, and the
// events that announce each change.
#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "exercises/controls.h"
#include "surface/euler.h"
#include "surface/karnaugh.h"
#include "surface/paintbox.h"
#include "surfacesupport.h"

namespace {
// An event seen by the update handler, for one surface's object.
struct Seen {
    QAccessible::Event type;
    int child;
    bool checkedChanged;
    bool operator==(const Seen &o) const {
        return type == o.type && child == o.child && checkedChanged == o.checkedChanged;
    }
};
QList<Seen> seen;
QObject *watched = nullptr;

void Record(QAccessibleEvent *event) {
    if (watched == nullptr || event->object() != watched) return;
    bool checked = false;
    if (event->type() == QAccessible::StateChanged) {
        checked = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().checked;
    }
    seen << Seen{event->type(), event->child(), checked};
}

QList<Seen> Take() {
    QList<Seen> result = seen;
    seen.clear();
    return result;
}

QList<Seen> StatesOf(const QList<Seen> &events) {
    QList<Seen> result;
    for (const Seen &s : events) {
        if (s.type == QAccessible::StateChanged) result << s;
    }
    return result;
}

QString Wrong() { return QStringLiteral("отмечено как ошибка"); }

// Qt hands events on only while its accessibility bridge is active, which
// takes a real display and an AT-SPI bus: tests/atspi runs this program so,
// and there every event check below must hold. Offscreen only the tree,
// the names and the states are checked.
bool events = false;
}  // namespace

class SurfaceAccessibilityTest : public QObject {
    Q_OBJECT

private:
    // The surface's interface, with the update handler watching it.
    QAccessibleInterface *Watch(TPaintBox *surface) {
        watched = surface;
        seen.clear();
        return QAccessible::queryAccessibleInterface(surface);
    }

private slots:
    void initTestCase() {
        QAccessible::installUpdateHandler(Record);
        // The bridge comes up once it has heard from the bus.
        if (qEnvironmentVariableIsSet("TRAINER_REQUIRE_ACCESSIBILITY")) {
            QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
        }
        events = QAccessible::isActive();
        qInfo("Accessibility events %s", events ? "checked" : "not checked: no bridge is active");
    }

    void cleanup() { watched = nullptr; }

    void tree_data() {
        QTest::addColumn<Diagram>("diagram");
        QTest::addColumn<int>("children");
        QTest::newRow("three circles") << Diagram::ThreeCircles << 8;
        QTest::newRow("two circles") << Diagram::TwoCircles << 4;
        QTest::newRow("Karnaugh grid") << Diagram::Karnaugh << 16;
    }

    void tree() {
        QFETCH(Diagram, diagram);
        QFETCH(int, children);
        auto surface = MakeDiagram(diagram);
        QAccessibleInterface *iface = Watch(surface.get());
        QVERIFY(iface != nullptr && iface->isValid());
        QCOMPARE(iface->role(), QAccessible::Canvas);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Диаграмма"));
        surface->setAccessibleName(QStringLiteral("Круги Эйлера"));
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Круги Эйлера"));
        QVERIFY(iface->state().focusable);
        QCOMPARE(iface->childCount(), children);
        QCOMPARE(iface->child(children), nullptr);
        QCOMPARE(iface->child(-1), nullptr);
        for (int i = 0; i < children; ++i) {
            QAccessibleInterface *child = iface->child(i);
            QVERIFY(child != nullptr && child->isValid());
            QCOMPARE(child, iface->child(i));  // one interface per region
            QCOMPARE(child->role(), QAccessible::CheckBox);
            QCOMPARE(child->text(QAccessible::Name), surface->Regions()[i].name);
            QVERIFY(!child->text(QAccessible::Name).isEmpty());
            QCOMPARE(child->text(QAccessible::Description), QString());
            QCOMPARE(child->parent(), iface);
            QCOMPARE(iface->indexOfChild(child), i);
            const QAccessible::State state = child->state();
            QVERIFY(state.checkable && state.focusable);
            QVERIFY(!state.checked && !state.focused);
            const QPoint point = surface->mapToGlobal(surface->Regions()[i].point);
            QCOMPARE(iface->childAt(point.x(), point.y()), child);
            QVERIFY(child->rect().contains(point));
        }
    }

    void checkedFollowsTheColour_data() {
        QTest::addColumn<Diagram>("diagram");
        QTest::addColumn<int>("region");
        QTest::newRow("three circles, centre") << Diagram::ThreeCircles << 4;
        QTest::newRow("three circles, outside") << Diagram::ThreeCircles << 7;
        QTest::newRow("two circles, lens") << Diagram::TwoCircles << 1;
        QTest::newRow("Karnaugh, a middle cell") << Diagram::Karnaugh << 9;
        QTest::newRow("Karnaugh, the last cell") << Diagram::Karnaugh << 15;
    }

    // Mouse, keyboard and the check box's own action all toggle, and each
    // toggle is announced once for that region only.
    void checkedFollowsTheColour() {
        QFETCH(Diagram, diagram);
        QFETCH(int, region);
        auto surface = MakeDiagram(diagram);
        QAccessibleInterface *child = Watch(surface.get())->child(region);
        const QPoint point = surface->Regions()[region].point;
        const QList<Seen> one = {{QAccessible::StateChanged, region, true}};

        ClickSurface(surface.get(), point);
        QVERIFY(child->state().checked);
        if (events) QCOMPARE(StatesOf(Take()), one);

        surface->SetCurrentRegion(region);
        QTest::keyClick(surface.get(), Qt::Key_Space);
        QVERIFY(!child->state().checked);
        if (events) QCOMPARE(StatesOf(Take()), one);

        QAccessibleActionInterface *actions = child->actionInterface();
        QVERIFY(actions != nullptr);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        QSignalSpy mouseUp(surface.get(), &TPaintBox::MouseUp);
        actions->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(child->state().checked);
        QCOMPARE(mouseUp.size(), 1);
        if (events) QCOMPARE(StatesOf(Take()), one);
        for (int i = 0; i < int(surface->Regions().size()); ++i) {
            QCOMPARE(Watch(surface.get())->child(i)->state().checked, i == region);
        }
    }

    // Nobody asked for the surface's interface: Qt makes it when the surface
    // shows, and from then on the surface's changes are told.
    void shownSurfaceIsFollowed() {
        auto surface = MakeDiagram(Diagram::Karnaugh);
        watched = surface.get();
        surface->show();
        QVERIFY(QTest::qWaitForWindowExposed(surface.get()));
        Take();
        ClickSurface(surface.get(), surface->Regions()[3].point);
        if (events) QCOMPARE(StatesOf(Take()), (QList<Seen>{{QAccessible::StateChanged, 3, true}}));
        QVERIFY(QAccessible::queryAccessibleInterface(surface.get())->child(3)->state().checked);
    }

    void noStateEventWithoutAChange() {
        if (!events) QSKIP("only events are checked here");
        auto surface = MakeDiagram(Diagram::ThreeCircles);
        Watch(surface.get());
        // On an outline nothing is filled; a background fill of a blank sector
        // changes no state.
        int outline = 0;
        while (surface->Pixel(outline, 80) != Colors::Black) ++outline;
        ClickSurface(surface.get(), QPoint(outline, 80));
        surface->SetBrushColor(Colors::ButtonFace);
        surface->FloodFill(SectorPoints[2].x(), SectorPoints[2].y());
        if (events) QCOMPARE(StatesOf(Take()), QList<Seen>());
    }

    // clang-format off
    void wrongMarks_data() {
        QTest::addColumn<Diagram>("diagram");
        QTest::addColumn<QString>("coloured");  // regions toggled before the check, "1" each
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("wrong");     // "1" for each region the check marks
        // What each region marked says, in order: why it is wrong, or only that
        // it is where the expected answer has no digit of its own for it.
        QTest::addColumn<QStringList>("descriptions");
        QTest::newRow("three circles") << Diagram::ThreeCircles << "11000000" << "10100000" << "01100000"
            << QStringList{"внутри X и Y, вне Z: здесь выражение ложно — сектор закрашивать не нужно",
                           "внутри Y, вне X и Z: здесь выражение истинно — сектор нужно закрасить"};
        QTest::newRow("three circles, all right") << Diagram::ThreeCircles << "00011000" << "00011000" << "00000000" << QStringList{};
        // Two circles: sectors 3 to 6 repeat the areas of 0, 1, 2 and 7.
        QTest::newRow("two circles, a repeated position") << Diagram::TwoCircles << "0000" << "00010000" << "1000" << QStringList{Wrong()};
        QTest::newRow("two circles, the outside") << Diagram::TwoCircles << "0001" << "00000000" << "0001"
            << QStringList{"вне X и Y: здесь выражение ложно — сектор закрашивать не нужно"};
        QTest::newRow("Karnaugh") << Diagram::Karnaugh << "1000000000000001" << "0000000000000011" << "1000000000000010"
            << QStringList{"X = 0, Y = 0, Z = 0, W = 0: здесь выражение ложно — клетку закрашивать не нужно; красная клетка считается незакрашенной — оставьте её так",
                           "X = 1, Y = 0, Z = 1, W = 1: здесь выражение истинно — клетку нужно закрасить; красная клетка считается незакрашенной — закрасьте её"};
        QTest::newRow("Karnaugh, a short answer") << Diagram::Karnaugh << "0000000000000000" << "00000000" << "0000000011111111" << QStringList(8, Wrong());
    }
    // clang-format on

    // A region the check marked says why until the diagram is drawn again or
    // the region is filled (a toggle takes the mark off the picture too).
    void wrongMarks() {
        QFETCH(Diagram, diagram);
        QFETCH(QString, coloured);
        QFETCH(QString, expected);
        QFETCH(QString, wrong);
        QFETCH(QStringList, descriptions);
        auto surface = MakeDiagram(diagram);
        QAccessibleInterface *iface = Watch(surface.get());
        for (int i = 0; i < coloured.size(); ++i) {
            if (coloured[i] == QLatin1Char('1')) surface->ToggleRegion(i);
        }
        Take();
        QCOMPARE(MarkDiagram(*surface, diagram, expected), !wrong.contains(QLatin1Char('1')));
        QList<Seen> described;
        QStringList heard;
        for (int i = 0; i < iface->childCount(); ++i) {
            const bool marked = wrong[i] == QLatin1Char('1');
            QCOMPARE(surface->RegionMarkedWrong(i), marked);
            const QString description = iface->child(i)->text(QAccessible::Description);
            if (marked) {
                heard << description;
            } else {
                QCOMPARE(description, QString());
            }
            // A hatch leaves the colouring as it was; a Karnaugh mark fills the
            // cell red, which reads as not coloured.
            const bool solidRed = marked && diagram == Diagram::Karnaugh;
            QCOMPARE(iface->child(i)->state().checked,
                     coloured[i] == QLatin1Char('1') && !solidRed);
            if (solidRed && coloured[i] == QLatin1Char('1')) {
                described << Seen{QAccessible::StateChanged, i, true};
            }
            if (marked) described << Seen{QAccessible::DescriptionChanged, i, false};
        }
        QCOMPARE(heard, descriptions);
        // Each mark tells its words once: the note comes before the mark.
        if (events) QCOMPARE(Take(), described);

        const int first = int(wrong.indexOf(QLatin1Char('1')));
        if (first >= 0) {
            surface->ToggleRegion(first);
            QCOMPARE(iface->child(first)->text(QAccessible::Description), QString());
        }
        if (diagram == Diagram::Karnaugh) {
            DrawKarnaughGrid(*surface);
        } else {
            DrawEulerCircles(*surface, diagram == Diagram::TwoCircles ? 2 : 3);
        }
        for (int i = 0; i < iface->childCount(); ++i) {
            QVERIFY(!surface->RegionMarkedWrong(i));
            QCOMPARE(iface->child(i)->text(QAccessible::Description), QString());
            QVERIFY(!iface->child(i)->state().checked);
        }
    }

    void focusFollowsTheKeys() {
        auto surface = MakeDiagram(Diagram::Karnaugh);
        QAccessibleInterface *iface = Watch(surface.get());
        surface->show();
        surface->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(surface.get()));
        surface->clearFocus();
        Take();
        surface->setFocus(Qt::TabFocusReason);
        QVERIFY(surface->hasFocus());
        if (events) QVERIFY(Take().contains(Seen{QAccessible::Focus, 0, false}));
        QCOMPARE(iface->focusChild(), iface->child(0));
        QVERIFY(iface->child(0)->state().focused);

        QTest::keyClick(surface.get(), Qt::Key_Down);
        QTest::keyClick(surface.get(), Qt::Key_Right);
        if (events) {
            QCOMPARE(Take(),
                     (QList<Seen>{{QAccessible::Focus, 4, false}, {QAccessible::Focus, 5, false}}));
        }
        QCOMPARE(iface->focusChild(), iface->child(5));
        for (int i = 0; i < 16; ++i) QCOMPARE(iface->child(i)->state().focused, i == 5);

        // An edge that stops the move announces nothing.
        surface->SetCurrentRegion(1);
        Take();
        QTest::keyClick(surface.get(), Qt::Key_Up);
        QCOMPARE(surface->CurrentRegion(), 1);
        if (events) QCOMPARE(Take(), QList<Seen>());

        surface->clearFocus();
        QCOMPARE(iface->focusChild(), nullptr);
        for (int i = 0; i < 16; ++i) QVERIFY(!iface->child(i)->state().focused);
    }

    // Two circles after three, and back: the children follow, announced.
    void circleCountChanges() {
        auto surface = MakeDiagram(Diagram::ThreeCircles);
        QAccessibleInterface *iface = Watch(surface.get());
        QAccessibleInterface *last = iface->child(7);
        const QString second = iface->child(1)->text(QAccessible::Name);
        DrawEulerCircles(*surface, 2);
        QCOMPARE(iface->childCount(), 4);
        QVERIFY(!last->isValid());
        QCOMPARE(iface->indexOfChild(last), -1);
        QList<Seen> expected;
        for (int i = 7; i >= 4; --i) expected << Seen{QAccessible::ObjectDestroyed, i, false};
        for (int i = 0; i < 4; ++i) expected << Seen{QAccessible::NameChanged, i, false};
        if (events) QCOMPARE(Take(), expected);
        QVERIFY(iface->child(1)->text(QAccessible::Name) != second);

        DrawEulerCircles(*surface, 3);
        QCOMPARE(iface->childCount(), 8);
        QVERIFY(last->isValid());
        QCOMPARE(iface->child(7), last);
        QCOMPARE(iface->child(1)->text(QAccessible::Name), second);
        expected.clear();
        for (int i = 0; i < 4; ++i) expected << Seen{QAccessible::NameChanged, i, false};
        for (int i = 4; i < 8; ++i) expected << Seen{QAccessible::ObjectCreated, i, false};
        if (events) QCOMPARE(Take(), expected);

        // The same diagram again changes no child.
        DrawEulerCircles(*surface, 3);
        if (events) QCOMPARE(Take(), QList<Seen>());
    }
};

QTEST_MAIN(SurfaceAccessibilityTest)
#include "tst_surface_accessibility.moc"
