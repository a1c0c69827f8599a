#include "classview/classcharts.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QDateTimeAxis>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <map>

namespace {

// Each exercise's look, by its place in ExerciseKinds: a colour, a line and a
// marker that differ again in black and white, and a hatching for its bar.
struct ExerciseLook {
    QColor colour;
    Qt::PenStyle line;
    QScatterSeries::MarkerShape marker;
    Qt::BrushStyle hatching;
};

// As many as there are exercises; one more than these goes round again.
const ExerciseLook &LookOf(int place) {
    using M = QScatterSeries::MarkerShape;
    static const ExerciseLook looks[] = {
        {QColor(0x1f, 0x5f, 0xb4), Qt::SolidLine, M::MarkerShapeCircle, Qt::SolidPattern},
        {QColor(0xc0, 0x39, 0x2b), Qt::DashLine, M::MarkerShapeRectangle, Qt::BDiagPattern},
        {QColor(0x1e, 0x84, 0x49), Qt::DotLine, M::MarkerShapeTriangle, Qt::Dense5Pattern},
        {QColor(0x8e, 0x44, 0xad), Qt::DashDotLine, M::MarkerShapeRotatedRectangle,
         Qt::CrossPattern},
        {QColor(0xd3, 0x54, 0x00), Qt::DashDotDotLine, M::MarkerShapeStar, Qt::FDiagPattern},
        {QColor(0x00, 0x7c, 0x8a), Qt::SolidLine, M::MarkerShapePentagon, Qt::HorPattern},
        {QColor(0x6d, 0x4c, 0x2f), Qt::DashLine, M::MarkerShapeCircle, Qt::VerPattern},
        {QColor(0xb0, 0x1e, 0x6e), Qt::DotLine, M::MarkerShapeRectangle, Qt::DiagCrossPattern},
        {QColor(0x33, 0x33, 0x33), Qt::DashDotLine, M::MarkerShapeTriangle, Qt::Dense3Pattern},
        {QColor(0x7a, 0x86, 0x12), Qt::DashDotDotLine, M::MarkerShapePentagon, Qt::Dense4Pattern},
        {QColor(0x2c, 0x3e, 0x9e), Qt::DashLine, M::MarkerShapeStar, Qt::Dense2Pattern},
        {QColor(0x00, 0x5a, 0x32), Qt::DashDotLine, M::MarkerShapeStar, Qt::Dense6Pattern},
        {QColor(0xa0, 0x52, 0x2d), Qt::DotLine, M::MarkerShapePentagon, Qt::Dense1Pattern},
    };
    return looks[size_t(place) % std::size(looks)];
}

int PlaceOf(ExerciseKind kind) {
    for (int k = 0; k < ExerciseKindCount; ++k) {
        if (ExerciseKinds[size_t(k)].kind == kind) return k;
    }
    return 0;
}

QFont ChartFont(int pixels, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Plain and printable: white, no shadow, no animation, the legend below.
QChart *NewChart(const QString &title) {
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(ChartFont(15, true));
    chart->setTheme(QChart::ChartThemeLight);
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(6, 4, 6, 4));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(ChartFont(12));
    return chart;
}

void StyleAxis(QAbstractAxis *axis, const QString &title) {
    axis->setTitleText(title);
    axis->setTitleFont(ChartFont(12, true));
    axis->setLabelsFont(ChartFont(11));
    axis->setGridLinePen(QPen(QColor(0xd0, 0xd0, 0xd0), 1));
}

// A bar's thickness in its row, the rest of the row left to its name.
constexpr double MaxBarWidth = 0.6, MinBarWidth = 0.25;

std::map<int, QList<const JournalRow *>> ByExercise(const QList<JournalRow> &checks) {
    std::map<int, QList<const JournalRow *>> groups;
    for (const JournalRow &row : checks) groups[PlaceOf(row.exercise)] << &row;
    return groups;
}

}  // namespace

QChart *MakeLevelChart(const QList<JournalRow> &checks) {
    QChart *chart = NewChart(QStringLiteral("Уровень по датам"));
    auto *time = new QDateTimeAxis;
    auto *level = new QValueAxis;
    StyleAxis(time, QStringLiteral("Дата"));
    StyleAxis(level, QStringLiteral("Уровень"));
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(level, Qt::AlignLeft);

    qint64 first = 0, last = 0;
    int highest = 1;
    bool any = false;
    for (const auto &[place, rows] : ByExercise(checks)) {
        const ExerciseLook &look = LookOf(place);
        auto *line = new QLineSeries;
        auto *marks = new QScatterSeries;
        line->setName(KindTitle(ExerciseKinds[size_t(place)].kind));
        QPen pen(look.colour, 2.5, look.line, Qt::FlatCap, Qt::RoundJoin);
        line->setPen(pen);
        marks->setMarkerShape(look.marker);
        marks->setMarkerSize(9);
        marks->setColor(look.colour);
        marks->setBorderColor(look.colour.darker(130));
        for (const JournalRow *row : rows) {
            const qint64 at = row->time.toMSecsSinceEpoch();
            line->append(double(at), row->levelAfter);
            marks->append(double(at), row->levelAfter);
            first = any ? std::min(first, at) : at;
            last = any ? std::max(last, at) : at;
            highest = std::max(highest, row->levelAfter);
            any = true;
        }
        for (QXYSeries *series :
             {static_cast<QXYSeries *>(line), static_cast<QXYSeries *>(marks)}) {
            chart->addSeries(series);
            series->attachAxis(time);
            series->attachAxis(level);
        }
        // The legend shows the marks' shape, which tells the lines apart in black and white.
        marks->setName(line->name());
        for (QLegendMarker *marker : chart->legend()->markers(line)) marker->setVisible(false);
    }

    // Whole days, or whole hours when the checks were all on one day.
    if (!any) first = last = QDateTime::currentMSecsSinceEpoch();
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(first);
    const QDateTime to = QDateTime::fromMSecsSinceEpoch(last);
    if (from.date() == to.date()) {
        // Ten minutes at a time, around the checks.
        const qint64 step = 10 * 60 * 1000;
        const qint64 start = first / step * step,
                     end = std::max(start + step, (last / step + 1) * step);
        time->setRange(QDateTime::fromMSecsSinceEpoch(start), QDateTime::fromMSecsSinceEpoch(end));
        time->setTickCount(int(std::min<qint64>(7, (end - start) / step + 1)));
        time->setFormat(QStringLiteral("HH:mm"));
        time->setTitleText(QStringLiteral("Время, ") +
                           from.date().toString(QStringLiteral("dd.MM.yyyy")));
    } else {
        const QDateTime start = from.date().startOfDay();
        const qint64 days = from.date().daysTo(to.date()) + 1;
        time->setRange(start, to.date().addDays(1).startOfDay());
        time->setTickCount(days <= 10 ? int(days) + 1 : 8);
        time->setFormat(QStringLiteral("dd.MM"));
    }
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    // Many exercises' names do not fit in one line below: a column at the right.
    if (ByExercise(checks).size() > 3) chart->legend()->setAlignment(Qt::AlignRight);
    level->setRange(0, highest + 1);
    level->setTickType(QValueAxis::TicksDynamic);
    level->setTickAnchor(0);
    level->setTickInterval(highest + 1 > 12 ? 2 : 1);
    level->setLabelFormat(QStringLiteral("%d"));
    return chart;
}

QChart *MakeShareChart(const QList<JournalRow> &checks) {
    QChart *chart = NewChart(QStringLiteral("Доля верных ответов"));
    auto *series = new QHorizontalStackedBarSeries;
    series->setBarWidth(MaxBarWidth);
    const auto groups = ByExercise(checks);
    const int count = int(groups.size());
    // Each bar's name and share stand above it across the plot: an axis
    // beside the bars has not room enough for the longer names.
    QList<QGraphicsSimpleTextItem *> names;
    int index = 0;
    for (const auto &[place, rows] : groups) {
        const int right = int(std::count_if(rows.cbegin(), rows.cend(),
                                            [](const JournalRow *row) { return row->right; }));
        const int percent = qRound(100.0 * right / rows.size());
        const QString title = KindTitle(ExerciseKinds[size_t(place)].kind);
        auto *name =
            new QGraphicsSimpleTextItem(QStringLiteral("%1: %2 %").arg(title).arg(percent), chart);
        name->setFont(ChartFont(12));
        name->setBrush(QColor(0x30, 0x30, 0x30));
        name->setZValue(1000);  // over the grid and the bars
        names << name;
        // One set per exercise, standing in its own row only: its own hatching.
        // The axis counts from the foot: the menu's first exercise goes on top.
        auto *set = new QBarSet(title);
        for (int i = 0; i < count; ++i)
            *set << (i == count - 1 - index ? 100.0 * right / rows.size() : 0.0);
        const ExerciseLook &look = LookOf(place);
        set->setBrush(QBrush(look.colour, look.hatching));
        set->setPen(QPen(look.colour.darker(140), 1.2));
        series->append(set);
        ++index;
    }
    chart->addSeries(series);
    chart->legend()->setVisible(false);
    auto *share = new QValueAxis;
    StyleAxis(share, QStringLiteral("Верно, %"));
    share->setRange(0, 100);
    share->setTickCount(6);
    share->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(share, Qt::AlignBottom);
    if (names.isEmpty()) {
        auto *none = new QBarCategoryAxis;
        StyleAxis(none, QString());
        none->setGridLineVisible(false);
        none->append(QStringLiteral("нет проверок"));
        chart->addAxis(none, Qt::AlignLeft);
        series->attachAxis(none);
        series->attachAxis(share);
        return chart;
    }
    // The rows counted from the foot, bar k at k; unseen, the names say it.
    auto *rows = new QValueAxis;
    rows->setVisible(false);
    chart->addAxis(rows, Qt::AlignLeft);
    series->attachAxis(rows);
    series->attachAxis(share);
    // The bars thin as the rows narrow, leaving each name its line above its
    // bar; the top bar's name gets its line below the title, the foot none.
    QObject::connect(
        chart, &QChart::plotAreaChanged, series, [series, rows, names](const QRectF &plot) {
            const int count = int(names.size());
            const double line = QFontMetricsF(names.first()->font()).height();
            const double width =
                std::clamp(1 - (line + 4) / (plot.height() / count), MinBarWidth, MaxBarWidth);
            const double low = -width / 2 - (1 - width) / 4,
                         high = count - 1 + width / 2 + (1 - width);
            rows->setRange(low, high);
            series->setBarWidth(width);
            const double row = plot.height() / (high - low);
            for (int i = 0; i < count; ++i) {
                const double barTop = plot.bottom() - (count - 1 - i + width / 2 - low) * row;
                names[i]->setPos(plot.left() + 2, barTop - line - 1);
            }
        });
    return chart;
}
