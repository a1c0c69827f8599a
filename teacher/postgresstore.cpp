#include "teacher/postgresstore.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include "teacher/postgresconnection.h"

namespace {

// PostgreSQL's text holds no NUL; a row carrying one would be refused for ever.
QString Text(const QString &text) {
    QString clean = text;
    clean.remove(QChar(0));
    return clean;
}

class PostgresStore final : public JournalStore {
public:
    explicit PostgresStore(PostgresAddress address) : address_(std::move(address)) {
        static QAtomicInt serial;
        connection_ = QStringLiteral("logic-trainer-journal-") +
                      QString::number(serial.fetchAndAddRelaxed(1) + 1);
    }

    ~PostgresStore() override { Disconnect(); }

    int Write(const QList<JournalRow> &rows, QString *error) override {
        if (rows.isEmpty()) return 0;
        // A connection kept from before may have died with a server restart:
        // then one new connection at once, before the journal's retry.
        for (int attempt = 0;; ++attempt) {
            bool reused = false;
            if (!Connect(&reused, error)) return 0;
            QSqlError failure;
            if (WriteAll(rows, &failure)) return int(rows.size());
            Disconnect();
            if (reused && attempt == 0 && IsConnectionLost(failure)) continue;
            if (error) *error = DescribePostgresError(failure, address_);
            return 0;
        }
    }

    bool Check(QString *error) override {
        for (int attempt = 0;; ++attempt) {
            bool reused = false;
            if (!Connect(&reused, error)) return false;
            QSqlError failure;
            std::optional<bool> allowed;
            {
                // The catalogs answer any role: no error for a schema it may not use.
                QSqlQuery query(QSqlDatabase::database(connection_, false));
                if (query.exec(QStringLiteral(
                        "SELECT pg_catalog.has_schema_privilege(n.oid, 'USAGE') AND "
                        "pg_catalog.has_function_privilege(p.oid, 'EXECUTE') "
                        "FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n "
                        "ON n.oid = p.pronamespace "
                        "WHERE n.nspname = 'logic_trainer' AND p.proname = 'record_check' "
                        "AND p.pronargs = 12"))) {
                    // No row: no such function, the journal is not set up.
                    if (query.next()) allowed = query.value(0).toBool();
                } else {
                    failure = query.lastError();
                }
            }
            if (!failure.isValid()) {
                if (allowed.value_or(false)) return true;
                if (error) *error = allowed ? NoRightReason(address_) : NotSetUpReason();
                return false;
            }
            Disconnect();
            if (reused && attempt == 0 && IsConnectionLost(failure)) continue;
            if (error) *error = DescribePostgresError(failure, address_);
            return false;
        }
    }

    QString Name() const override { return address_.name; }

private:
    // The connection of the calling thread, opened now or kept from before.
    bool Connect(bool *reused, QString *error) {
        // A connection serves only the thread that opened it: another thread
        // gets one of its own.
        if (thread_ && thread_ != QThread::currentThread()) Disconnect();
        *reused = thread_ != nullptr;
        if (thread_) return true;
        if (!OpenPostgres(address_, connection_, error)) {
            ClosePostgres(connection_);
            return false;
        }
        thread_ = QThread::currentThread();
        return true;
    }

    void Disconnect() {
        if (thread_ == QThread::currentThread()) {
            QSqlDatabase db = QSqlDatabase::database(connection_, false);
            if (db.isOpen()) db.close();
        }
        ClosePostgres(connection_);
        thread_ = nullptr;
    }

    // All rows in one transaction, each through the insert function with
    // bound values; false with the first error.
    bool WriteAll(const QList<JournalRow> &rows, QSqlError *failure) {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (!db.transaction()) {
            *failure = db.lastError();
            return false;
        }
        // The statement lives until the transaction ends: freeing it inside
        // a failed transaction would fail too.
        QSqlQuery insert(db);
        bool ok = insert.prepare(QStringLiteral(
            "SELECT logic_trainer.record_check(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (qsizetype i = 0; ok && i < rows.size(); ++i) {
            const JournalRow &row = rows[i];
            insert.addBindValue(Text(row.id));
            insert.addBindValue(row.time.isValid() ? QVariant(row.time.toUTC())
                                                   : QVariant(QMetaType::fromType<QDateTime>()));
            insert.addBindValue(Text(row.pupil.name));
            insert.addBindValue(Text(row.pupil.schoolClass));
            insert.addBindValue(Text(row.pupil.computer));
            insert.addBindValue(KindTitle(row.exercise));
            insert.addBindValue(row.variant ? QVariant(*row.variant)
                                            : QVariant(QMetaType::fromType<int>()));
            insert.addBindValue(row.levelBefore);
            insert.addBindValue(row.levelAfter);
            insert.addBindValue(Text(row.task));
            insert.addBindValue(row.right);
            insert.addBindValue(Text(row.number));
            ok = insert.exec();
        }
        if (!ok) {
            *failure = insert.lastError();
            db.rollback();
            return false;
        }
        if (db.commit()) return true;
        *failure = db.lastError();
        db.rollback();
        return false;
    }

    PostgresAddress address_;
    QString connection_;
    QThread *thread_ = nullptr;  // the thread whose connection is open, if any
};

}  // namespace

std::unique_ptr<JournalStore> MakePostgresStore(const QString &uri, QString *error) {
    std::optional<PostgresAddress> address = ParsePostgresUri(uri, error);
    if (!address) return nullptr;
    return std::make_unique<PostgresStore>(std::move(*address));
}
