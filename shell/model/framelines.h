#pragma once

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <deque>

// The lines of a console or bus viewer: at most `limit` kept, the oldest dropped first.
// Lines arrive one by one and reach the view in batches: a line after a quiet spell is shown
// at the next event-loop turn, a flood at most every kBatchMs, so that the view relays and
// repaints a few times a second (one removal and one insert each), never once per line.
namespace orv::shell {

class FrameLines : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kBatchMs = 40;

    explicit FrameLines(int limit, QObject* parent = nullptr);

    int limit() const { return m_limit; }

    // Queues a line for the next batch (or commit()). Lines that
    // the limit would drop before they were ever shown are dropped from the queue at once,
    // so the queue never outgrows the limit.
    void add(const QString& line);

    // Shows every queued line now.
    void commit();

    // Drops every line, shown or queued.
    void clear();

    // The shown lines, oldest first.
    QStringList lines() const;
    QString line(int row) const { return m_shown.at(static_cast<std::size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

signals:
    // A batch of lines was shown; the view follows the newest when it is asked to.
    void committed();

private:
    int m_limit;
    std::deque<QString> m_shown;
    std::deque<QString> m_queued;
    QTimer m_turn;
    QElapsedTimer m_sinceCommit;
};

} // namespace orv::shell
