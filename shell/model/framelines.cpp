/*
 * Keeps a bounded list model of text lines: added lines wait in a queue and move to the shown rows
 * when a single-shot timer fires or commit() is called. The time since the last non-empty commit
 * sets the timer's delay, and each commit first removes the oldest shown rows needed to stay
 * within the limit, then inserts the batch.
 */
#include "shell/model/framelines.h"

#include <algorithm>

namespace orv::shell {

FrameLines::FrameLines(int limit, QObject* parent) : QAbstractListModel(parent), m_limit(limit)
{
    m_turn.setSingleShot(true);
    connect(&m_turn, &QTimer::timeout, this, &FrameLines::commit);
}

void FrameLines::add(const QString& line)
{
    m_queued.push_back(line);
    if (m_queued.size() > static_cast<std::size_t>(m_limit))
        m_queued.pop_front();
    if (m_turn.isActive())
        return;
    // Never having committed counts as a full batch ago: a commit 15 ms back gives a 25 ms delay,
    // one 100 ms back gives 0, the next event-loop turn.
    const qint64 since = m_sinceCommit.isValid() ? m_sinceCommit.elapsed() : kBatchMs;
    m_turn.start(static_cast<int>(std::max<qint64>(0, kBatchMs - since)));
}

void FrameLines::commit()
{
    // Stopped because commit() may be called directly while a batch is pending.
    m_turn.stop();
    if (m_queued.empty())
        return;
    m_sinceCommit.start();
    const auto limit = static_cast<std::size_t>(m_limit);
    const std::size_t incoming = m_queued.size(); // never above the limit
    // Example with limit 1000: 990 shown and 30 queued drop the 20 oldest; since incoming never
    // exceeds the limit, drop never exceeds the shown count.
    const std::size_t drop = m_shown.size() + incoming > limit ? m_shown.size() + incoming - limit : 0;
    if (drop > 0) {
        beginRemoveRows({}, 0, static_cast<int>(drop) - 1);
        m_shown.erase(m_shown.begin(), m_shown.begin() + static_cast<std::ptrdiff_t>(drop));
        endRemoveRows();
    }
    const int first = static_cast<int>(m_shown.size());
    beginInsertRows({}, first, first + static_cast<int>(incoming) - 1);
    for (QString& line : m_queued)
        m_shown.push_back(std::move(line));
    m_queued.clear();
    endInsertRows();
    emit committed();
}

void FrameLines::clear()
{
    m_turn.stop();
    m_queued.clear();
    if (m_shown.empty())
        return;
    beginResetModel();
    m_shown.clear();
    endResetModel();
}

QStringList FrameLines::lines() const
{
    QStringList out;
    out.reserve(static_cast<qsizetype>(m_shown.size()));
    for (const QString& line : m_shown)
        out.append(line);
    return out;
}

int FrameLines::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

QVariant FrameLines::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return m_shown[static_cast<std::size_t>(index.row())];
}

} // namespace orv::shell
