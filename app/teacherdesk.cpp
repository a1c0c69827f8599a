#include "teacherdesk.h"

#include <QMainWindow>

#include "resultslog.h"

TTeacherDesk::TTeacherDesk(QMainWindow &window, RandomSource &random,
                           std::function<void()> restartSeries)
    : QObject(&window), window_(window), random_(random), restartSeries_(std::move(restartSeries)) {
    connect(&CheckEvents(window), &TCheckEvents::Checked, this, &TTeacherDesk::Record);
}

TTeacherDesk *TTeacherDesk::Of(QObject &window) {
    return window.findChild<TTeacherDesk *>(QString(), Qt::FindDirectChildrenOnly);
}

void TTeacherDesk::StartRun(std::optional<int> variant, const QString &resultsFile) {
    SetResultsFile(resultsFile);
    if (variant) StartVariant(*variant);
}

void TTeacherDesk::StartVariant(int variant) {
    random_.Start(variant);
    if (restartSeries_) restartSeries_();
}

void TTeacherDesk::Record(const CheckRecord &record) const {
    if (resultsFile_.isEmpty()) return;
    QString error;
    const ResultsLog log(resultsFile_);
    // The pupil goes on whatever happens to the file: the teacher finds the
    // reason on the terminal.
    if (!log.Append(ResultsLog::Row(record, QDateTime::currentDateTime(), Variant()), &error)) {
        qWarning("Журнал результатов «%s»: %s", qUtf8Printable(resultsFile_),
                 qUtf8Printable(error));
    }
}
